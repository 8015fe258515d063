/*
 * Loads named images and picks a paper texture at random. The pick maps 64-bit words from the
 * given source evenly onto the three textures, so a caller that passes its own source decides the
 * outcome.
 */
#include "Sources/Catalogue/Assets/ImageAsset.hpp"

#include "UtilsCore/Sources/Extensions/Foundation/Optional+Extensions.hpp"
#include "platform/foundation/DeviceProfile.hpp"

#include <array>
#include <random>

platform::UIImage ImageAsset::image(const AssetBundle& bundle) const
{
    std::optional<platform::UIImage> image;
    // A drawing is made at the screen's pixels per point, so it is as sharp as the text
    // beside it; a PNG's pixels are one a point.
    if (auto file = bundle.imageFile(name))
        image = platform::UIImage::fromFile(*file, file->extension() == ".svg" ? platform::DeviceProfile::current().scale : 1);
    if (!image)
        fatalError("Unable to load image asset named " + name + ".");
    return *image;
}

std::uint64_t systemRandomWord()
{
    // One device per thread, so callers on different threads share no state here. Each draw gives
    // 32 bits, hence two for a word.
    thread_local std::random_device device;
    return (std::uint64_t { device() } << 32) | std::uint64_t { device() };
}

std::uint64_t uniformIndex(std::uint64_t bound, const RandomWordSource& random)
{
    __extension__ using Wide = unsigned __int128;
    // Unsigned wrap-around makes 0 - bound equal 2^64 - bound, and the remainder is 2^64 mod
    // bound. For bound 3 that is 1, so only the word 0 is drawn again and the other 2^64 - 1 words
    // split evenly among 0, 1 and 2. The bound must not be zero.
    const std::uint64_t threshold = (0 - bound) % bound;
    while (true) {
        const Wide product = Wide { random() } * bound;
        if (static_cast<std::uint64_t>(product) >= threshold)
            return static_cast<std::uint64_t>(product >> 64);
    }
}

platform::UIImage randomPaperTexture(const RandomWordSource& random, const AssetBundle& bundle)
{
    const std::array<platform::UIImage, 3> textures {
        ImageAsset { "paper_texture" }.image(bundle),
        ImageAsset { "crambled_paper_texture" }.image(bundle),
        ImageAsset { "lined_paper_texture" }.image(bundle),
    };
    return textures[uniformIndex(textures.size(), random)];
}
