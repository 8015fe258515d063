#include "UtilsCore/Sources/Extensions/UIKit/UIColor+Extensions.hpp"
#include "platform/ui/app/HeadlessScreen.hpp"

#include "tests/support/RecordingErrorTracker.hpp"

#include <gtest/gtest.h>

using namespace platform;

TEST(UIColorExtensions, FromHexadecimalText)
{
    ScopedErrorTracker tracker;
    struct Case {
        const char* text;
        std::optional<RGBAComponents> expected;
    };
    const Case cases[] = {
        {"  #ff8800\n", RGBAComponents {1, 136.0 / 255, 0, 1}},
        {"FF880080", RGBAComponents {1, 136.0 / 255, 0, 128.0 / 255}},
        {"12345G", RGBAComponents {1.0 / 255, 35.0 / 255, 69.0 / 255, 1}}, // the scan stops at G: 0x12345
        {"GGGGGG", RGBAComponents {0, 0, 0, 1}},                             // nothing read, still six characters
        {"0X1234", RGBAComponents {0, 0x12 / 255.0, 0x34 / 255.0, 1}},        // a prefix counts in the length
    };
    for (const auto& c : cases) {
        auto color = colorFromHex(c.text);
        ASSERT_TRUE(color) << c.text;
        EXPECT_EQ(rgba(*color), *c.expected) << c.text;
    }
    EXPECT_EQ(tracker->count(), 0u);

    EXPECT_FALSE(colorFromHex("FFF"));
    EXPECT_FALSE(colorFromHex("##FF8800"));
    EXPECT_EQ(tracker->domains(),
        (std::vector<std::string> {"[Assertion]: Incorrect Hex Format", "[Assertion]: Incorrect Hex Format"}));
}

TEST(UIColorExtensions, ToHexadecimalText)
{
    EXPECT_EQ(hexString(UIColor(1, 0.5, 0, 1)), "FF7F00"); // 127.5 truncates
    EXPECT_EQ(hexString(UIColor(1, 0.5, 0, 0.5)), "FF7F007F");
    EXPECT_EQ(hexString(UIColor(0.5, 1)), "7F7F7F");
    EXPECT_EQ(hexString(UIColor(2, 0, 0, 1)), "1FE0000"); // extended range: three digits
    EXPECT_EQ(rgba(*colorFromHex("FF7F00")).green, 127.0 / 255);
}

TEST(UIColorExtensions, DecimalText)
{
    struct Case {
        const char* text;
        std::optional<RGBAComponents> expected;
    };
    const Case cases[] = {
        {"1 0.5 0", RGBAComponents {1, 0.5, 0, 1}},
        {"1 0.5 0 0.25", RGBAComponents {1, 0.5, 0, 0.25}},
        {"1\t 0.5 0", RGBAComponents {1, 0.5, 0, 1}}, // tabs around a piece are trimmed
        {"1  0.5 0", std::nullopt},  // two spaces: an empty piece
        {"1 0.5 0 1 1", std::nullopt},
        {"1.2 0.5 0", std::nullopt},
        {"1 0.5 0\n", std::nullopt},
        {"1 0.5 x", std::nullopt},
        {"1 0.5", std::nullopt},
    };
    for (const auto& c : cases) {
        auto color = colorFromRGBAString(c.text);
        ASSERT_EQ(color.has_value(), c.expected.has_value()) << c.text;
        if (color) {
            EXPECT_EQ(rgba(*color), *c.expected) << c.text;
        }
    }
    EXPECT_EQ(rgba(*colorFromRGBAString("0.1, 0.2 ,0.3", ",")), (RGBAComponents {0.1, 0.2, 0.3, 1}));
    EXPECT_EQ(rgbaString(UIColor::white()), "1.0 1.0 1.0 1.0");
    EXPECT_EQ(rgbaString(UIColor(0.1, 0.5, 0, 1)), "0.1 0.5 0.0 1.0");
    UIColor odd(1.0 / 3, 0.2, 0.7, 0.9);
    EXPECT_EQ(rgba(*colorFromRGBAString(rgbaString(odd))), rgba(odd)); // reads back exactly
}

TEST(UIColorExtensions, Measures)
{
    EXPECT_EQ(luminance(UIColor(0, 1, 0, 1)), 0.587);
    EXPECT_EQ(luminance(UIColor(1, 0, 0, 1)), 0.299);
    EXPECT_EQ(luminance(UIColor(0.5, 0.5, 0.5, 1)), 0.5);
    EXPECT_FALSE(isLight(UIColor(0.5, 0.5, 0.5, 1)));
    EXPECT_TRUE(isLight(UIColor::white()));
    EXPECT_EQ(rgba(blendedWithBlack(UIColor::white(), 0.25)), (RGBAComponents {0.25, 0.25, 0.25, 1}));
    EXPECT_EQ(rgba(blendedWithWhite(UIColor::clear(), 0.5)), (RGBAComponents {0.5, 0.5, 0.5, 0.5}));
    UIColor color(0.2, 0.4, 0.6, 1);
    EXPECT_FALSE(isSimilar(color, color, 0));
    EXPECT_TRUE(isSimilar(color, color, 0.001));
    EXPECT_FALSE(isSimilar(color, std::nullopt, 10));
    EXPECT_TRUE(isSimilar(color, UIColor(0.2, 0.4, 0.7, 1), 0.051));
    EXPECT_FALSE(isSimilar(color, UIColor(0.2, 0.4, 0.7, 1), 0.049));
    HSBAComponents hsb = hsba(UIColor(0, 0, 1, 0.5));
    EXPECT_NEAR(hsb.hue, 2.0 / 3, 1e-12);
    EXPECT_EQ(hsb.saturation, 1);
    EXPECT_EQ(hsb.brightness, 1);
    EXPECT_EQ(hsb.alpha, 0.5);
}

TEST(UIColorExtensions, SolidImages)
{
    UIImage dot = makeImage(UIColor(1, 0, 0, 1), 1);
    EXPECT_EQ(dot.size(), (CGSize {1, 1}));
    EXPECT_EQ(dot.cgImage().pixel(0, 0), 0xFFFF0000u);
    {
        // At the main screen's scale unless another is given.
        DeviceProfile profile;
        profile.scale = 3;
        HeadlessScreen screen(profile);
        UIImage sharp = makeImage(UIColor(1, 0, 0, 1));
        EXPECT_EQ(sharp.size(), (CGSize {1, 1}));
        EXPECT_EQ(sharp.cgImage().width(), 3);
    }

    // Rounded corners stay transparent; the middle is filled.
    UIImage rounded = makeImage(UIColor(0, 0, 1, 1), {20, 10}, 5, 2);
    EXPECT_EQ(rounded.cgImage().width(), 40);
    EXPECT_EQ(rounded.cgImage().pixel(0, 0) >> 24, 0u);
    EXPECT_EQ(rounded.cgImage().pixel(20, 10), 0xFF0000FFu);

    UIImage topOnly = makeImage(UIColor::black(), {10, 10}, UIRectCorner::topLeft, {5, 5}, 1);
    EXPECT_EQ(topOnly.cgImage().pixel(0, 0) >> 24, 0u);  // rounded top-left
    EXPECT_EQ(topOnly.cgImage().pixel(0, 9) >> 24, 255u); // square bottom-left
    EXPECT_TRUE(makeImage(UIColor::black(), {0, 10}, 0).isEmpty());
}
