#include "Sources/Common/Model/Riddle/Riddles.hpp"
#include "Sources/Catalogue/Assets/AssetBundle.hpp"

#include <gtest/gtest.h>

#include <set>

using platform::CGFloat;
using platform::UIImage;

namespace {

const AssetBundle& shippedBundle()
{
    static const AssetBundle bundle(RIDDLES_REPOSITORY "/Resources");
    return bundle;
}

// The share of the image's pixels that are not transparent, and of those that are dark
// enough to be ink.
struct Coverage {
    double painted = 0;
    double ink = 0;
};

Coverage coverage(const UIImage& image)
{
    const auto& pixels = image.cgImage().pixels();
    std::size_t painted = 0, ink = 0;
    for (std::uint32_t pixel : pixels) {
        const std::uint32_t alpha = pixel >> 24;
        if (alpha < 128)
            continue;
        ++painted;
        // Premultiplied: a dark opaque pixel has small colour channels.
        const std::uint32_t red = (pixel >> 16) & 0xFF, green = (pixel >> 8) & 0xFF, blue = pixel & 0xFF;
        if (red + green + blue < 3 * 110)
            ++ink;
    }
    return { double(painted) / pixels.size(), double(ink) / pixels.size() };
}

} // namespace

TEST(RiddlePictures, TheCatalogueNamesEightyFivePicturesEachOnce)
{
    const auto names = Riddles::pictureNames();
    EXPECT_EQ(names.size(), 85u);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    std::size_t contents = 0, previews = 0;
    for (const Riddle& riddle : Riddles::catalogue()) {
        contents += riddle.content.kind() == Riddle::Content::Kind::doodleExpression
            || riddle.content.kind() == Riddle::Content::Kind::incompleteImage;
        previews += riddle.answer.doodleAnswer() != nullptr;
    }
    EXPECT_EQ(contents, 45u);
    EXPECT_EQ(previews, 40u);
}

// Each picture as the game loads it (the asset loader, which stops the program on a missing
// or broken picture), then drawn at the two widths the game shows: 300 points in the game
// and the 100-point thumbnail of the level grid.
TEST(RiddlePictures, EveryPictureLoadsAtTwoSizesWithInkAndASensibleShape)
{
    for (const std::string& name : Riddles::pictureNames()) {
        SCOPED_TRACE(name);
        const auto file = shippedBundle().imageFile(name);
        ASSERT_TRUE(file) << "missing picture";
        const UIImage image = ImageAsset { name }.image(shippedBundle());
        const CGFloat ratio = image.size().width / image.size().height;
        EXPECT_GE(ratio, 1.0 / 3);
        EXPECT_LE(ratio, 3.0);

        for (CGFloat width : { 300.0, 100.0 }) {
            const auto drawn = UIImage::fromFile(*file, width / image.size().width);
            ASSERT_TRUE(drawn);
            EXPECT_NEAR(drawn->cgImage().width(), width, 1);
            const Coverage seen = coverage(*drawn);
            // Not empty: a real drawing covers a good part of its frame and has outlines.
            EXPECT_GT(seen.painted, 0.08) << width;
            EXPECT_GT(seen.ink, 0.004) << width;
        }
    }
}
