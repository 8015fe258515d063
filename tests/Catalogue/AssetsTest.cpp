/*
 * Checks image, colour and data assets against a small fixture bundle, both what they return and
 * the message the program dies with when an item cannot be had. Tests share that bundle, while
 * ones needing a damaged or changing folder build their own. Randomness is passed in as a function
 * of 64-bit words, so the choice of a paper texture can be replayed word by word, and the chosen
 * picture is recognised by its width alone. The screen scale is process-wide state, which a test
 * that changes it has to put back.
 */
#include "Sources/Catalogue/Assets/ColorAsset.hpp"
#include "Sources/Catalogue/Assets/DataAsset.hpp"
#include "Sources/Catalogue/Assets/ImageAsset.hpp"
#include "platform/foundation/DeviceProfile.hpp"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <limits>
#include <unordered_set>

namespace {

const std::filesystem::path fixtures = RIDDLES_TEST_FIXTURES "/Resources";
const AssetBundle& fixtureBundle()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid for every test.
    static const AssetBundle bundle(fixtures);
    return bundle;
}

// Hands out the given words in order, then fails the test.
RandomWordSource words(std::vector<std::uint64_t> values)
{
    // The lambda is mutable because it owns the words and its position in them, and each call
    // moves that position on.
    return [values = std::move(values), next = std::size_t { 0 }]() mutable {
        if (next == values.size()) {
            ADD_FAILURE() << "more random words drawn than expected";
            // ADD_FAILURE does not leave the function, so a word is still needed. It is 1 and not
            // 0, because a zero word is drawn again and would keep the caller asking forever.
            return std::uint64_t { 1 };
        }
        return values[next++];
    };
}

// The fixture images differ by their sizes: paper 4, crambled 2 (PNG), lined 6 points.
std::string textureName(const platform::UIImage& image)
{
    // The switch needs an integer, and the cast loses nothing as the fixtures have whole widths. A
    // fixture given a width already in use here would be taken for another texture.
    switch (static_cast<int>(image.size().width)) {
    case 4: return "paper_texture";
    case 2: return "crambled_paper_texture";
    case 6: return "lined_paper_texture";
    default: return "unknown";
    }
}

} // namespace

TEST(ImageAsset, LoadsTheNamedSvgOrPngImage)
{
    EXPECT_EQ(ImageAsset { "paper_texture" }.image(fixtureBundle()).size(), (platform::CGSize { 4, 4 }));
    EXPECT_EQ(ImageAsset { "crambled_paper_texture" }.image(fixtureBundle()).size(), (platform::CGSize { 2, 2 }));
    // With both kinds present, the SVG (5 points) serves, not the PNG (3 pixels).
    EXPECT_EQ(ImageAsset { "both" }.image(fixtureBundle()).size(), (platform::CGSize { 5, 5 }));
}

// An SVG is rendered for the screen: 4 points at 3 pixels a point give 12 pixels and an image
// scale of 3. A PNG has fixed pixels, so its scale stays 1 whatever the screen.
TEST(ImageAsset, ADrawingIsMadeAtTheScreensPixelsPerPointAndAPngKeepsItsPixels)
{
    struct Case {
        const char* name;
        double screenScale;
        int pixelWidth; // the image's own pixels
        double scale;   // pixels per point of the image
    };
    const Case cases[] = {
        { "paper_texture", 1, 4, 1 },              // 4-point SVG on a 1× screen
        { "paper_texture", 2, 8, 2 },              // ... on a 2× screen, not the 1× pixels enlarged
        { "paper_texture", 3, 12, 3 },
        { "crambled_paper_texture", 2, 2, 1 },     // 2-pixel PNG: its pixels stay one a point
    };
    // The current profile belongs to the whole process. It is copied first and restored after the
    // loop, or later tests would run at the last case's scale; the checks are EXPECT, which carry
    // on to that restoring line.
    const auto previous = platform::DeviceProfile::current();
    for (const Case& c : cases) {
        auto profile = previous;
        profile.scale = c.screenScale;
        platform::DeviceProfile::setCurrent(profile);
        const platform::UIImage image = ImageAsset { c.name }.image(fixtureBundle());
        EXPECT_EQ(image.cgImage().width(), c.pixelWidth) << c.name << " at " << c.screenScale;
        EXPECT_EQ(image.scale(), c.scale) << c.name << " at " << c.screenScale;
    }
    platform::DeviceProfile::setCurrent(previous);
}

TEST(ImageAssetDeathTest, AMissingImageStopsTheProgramNamingIt)
{
    // The threadsafe style runs the test binary anew for the dying child instead of only forking,
    // which matters once other threads exist. The expected texts are regular expressions, hence
    // the escaped dots.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(ImageAsset { "close_icon" }.image(fixtureBundle()), "Unable to load image asset named close_icon\\.");
    EXPECT_DEATH(ImageAsset { "corrupt" }.image(fixtureBundle()), "Unable to load image asset named corrupt\\.");
    // A name is never a path out of the images folder.
    EXPECT_DEATH(ImageAsset { "../images/paper_texture" }.image(fixtureBundle()),
        "Unable to load image asset named \\.\\./images/paper_texture\\.");
}

// The index is the upper 64 bits of word × 3. With max = 2^64 − 1, the word max / 3 gives 2^64 −
// 1, index 0, while one more gives 2^64 + 2, index 1. Likewise 2 × (max / 3) gives 2^65 − 2, still
// index 1, and one more gives 2^65 + 1, index 2. Only the word 0 has a zero low half; dropping it
// leaves 2^64 − 1 words, which three divides evenly.
TEST(RandomPaperTexture, AnIndexFromTheHighHalfOfWordTimesThree)
{
    struct Case {
        std::vector<std::uint64_t> words;
        const char* expected;
    };
    constexpr std::uint64_t max = std::numeric_limits<std::uint64_t>::max();
    const Case cases[] = {
        { { 1 }, "paper_texture" },
        // The thirds of the 64-bit range map to the three textures.
        { { max / 3 }, "paper_texture" },
        { { max / 3 + 1 }, "crambled_paper_texture" },
        { { 2 * (max / 3) }, "crambled_paper_texture" },
        { { 2 * (max / 3) + 1 }, "lined_paper_texture" },
        { { max }, "lined_paper_texture" },
        // A word whose product has a zero low half is drawn again.
        { { 0, std::uint64_t { 1 } << 63 }, "crambled_paper_texture" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(textureName(randomPaperTexture(words(c.words), fixtureBundle())), c.expected) << c.words.front();
}

TEST(RandomPaperTexture, TheSystemSourceReachesEveryTexture)
{
    // The loop stops once three names are seen. With even odds, 200 draws miss some texture about
    // twice in 10^35 runs, so the limit only keeps a broken source from looping forever.
    std::unordered_set<std::string> seen;
    for (int i = 0; i < 200 && seen.size() < 3; ++i)
        seen.insert(textureName(randomPaperTexture(systemRandomWord, fixtureBundle())));
    EXPECT_EQ(seen.size(), 3u);
}

TEST(RandomPaperTextureDeathTest, AMissingTextureStopsBeforeTheChoice)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const AssetBundle incomplete(RIDDLES_TEST_FIXTURES "/Incomplete");
    // The source holds no words, so the stop has to come from loading the textures and not from
    // what a draw picks.
    EXPECT_DEATH(randomPaperTexture(words({}), incomplete), "Unable to load image asset named lined_paper_texture\\.");
}

TEST(ColorAsset, ReadsNamedColoursFromTheColoursFile)
{
    const auto file = fixtures / "colors.json";
    // Each channel is a byte divided by 255: 0xF4 is 244 / 255, about 0.957, and the alpha 0x80 is
    // 128 / 255, about 0.502 and not exactly one half.
    EXPECT_EQ(ColorAsset::load(file, "isabelline"), platform::UIColor(0xF4 / 255.0, 0xF0 / 255.0, 0xEC / 255.0, 1.0));
    EXPECT_EQ(ColorAsset::load(file, "translucent"), platform::UIColor(1.0, 0.0, 0.0, 0x80 / 255.0));
    // A bad entry costs only itself: the same file still yields the two colours above. Here load()
    // answers with no value, leaving it to the caller whether that is fatal.
    for (const char* unusable : { "short", "word", "number", "missing" })
        EXPECT_EQ(ColorAsset::load(file, unusable), std::nullopt) << unusable;
    // A file that is not JSON and a path that does not exist are treated like an absent name,
    // without an exception.
    EXPECT_EQ(ColorAsset::load(fixtures / "images/paper_texture.svg", "isabelline"), std::nullopt);
    EXPECT_EQ(ColorAsset::load("/nonexistent/colors.json", "isabelline"), std::nullopt);
}

TEST(ColorAsset, TheColourIsLoadedOnceAndKept)
{
    const auto root = std::filesystem::path(testing::TempDir()) / "ColorAssetTest";
    std::filesystem::create_directories(root);
    // Overwriting lets the test start even if an earlier run ended before its clean-up and left
    // the copy behind.
    std::filesystem::copy_file(fixtures / "colors.json", root / "colors.json",
        std::filesystem::copy_options::overwrite_existing);
    const AssetBundle bundle(root);
    ColorAsset asset("translucent", bundle);
    const platform::UIColor& first = asset.color();
    // The first request must come before this removal. Afterwards only a kept colour can answer,
    // and the equal address shows that it is the same object and not a second load.
    std::filesystem::remove(root / "colors.json");
    EXPECT_EQ(&asset.color(), &first);
    EXPECT_EQ(asset.color(), platform::UIColor(1.0, 0.0, 0.0, 0x80 / 255.0));
    std::filesystem::remove_all(root);
}

TEST(ColorAsset, IsabellineIsOneConstantFromTheShippedColours)
{
    // Both the asset and its colour are compared by address, since callers share one object and
    // may hold references to it.
    ColorAsset& constant = ColorAsset::isabelline();
    EXPECT_EQ(&ColorAsset::isabelline(), &constant);
    EXPECT_EQ(constant.name(), "isabelline");
    const platform::UIColor& color = constant.color();
    EXPECT_EQ(&constant.color(), &color);
    EXPECT_EQ(color, platform::UIColor(0xF4 / 255.0, 0xF0 / 255.0, 0xEC / 255.0, 1.0));
}

TEST(ColorAssetDeathTest, AMissingColourStopsTheProgramNamingIt)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // This is an entry for which load() gives no value; asking the asset itself for the colour
    // ends the program instead.
    EXPECT_DEATH(ColorAsset("word", fixtureBundle()).color(), "Unable to load color asset named word\\.");
}

TEST(DataAsset, ReadsTheItemsBytesAtEveryRequest)
{
    const auto data = DataAsset { "click" }.data(fixtureBundle());
    // The item is plain text, so the bytes are passed on as they are, with no check that they form
    // a playable sound.
    const std::string text(data.begin(), data.end());
    EXPECT_EQ(text, "RIFF fixture sound");
}

TEST(DataAsset, EqualAndHashedByName)
{
    EXPECT_EQ(DataAsset { "click" }, DataAsset { "click" });
    EXPECT_NE(DataAsset { "click" }, DataAsset { "brush" });
    // Equal assets must hash equally for unordered containers to find them; using the name's own
    // hash follows from comparing by name.
    EXPECT_EQ(std::hash<DataAsset>()(DataAsset { "click" }), std::hash<std::string>()("click"));
}

TEST(DataAssetDeathTest, AMissingItemStopsTheProgramNamingIt)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(DataAsset { "ambient" }.data(fixtureBundle()), "Unable to load data asset named ambient\\.");
}
