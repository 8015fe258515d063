#include "UtilsCore/Sources/Extensions/Foundation/NSAttributedString+Extensions.hpp"

#include <gtest/gtest.h>

using namespace platform;

namespace {
NSAttributedString text(const std::string& string, CGFloat size)
{
    return makeAttributedString(string, UIFont::systemFont(size));
}
} // namespace

TEST(NSAttributedStringExtensions, MakeGivesOneStyle)
{
    auto plain = makeAttributedString(std::nullopt);
    EXPECT_EQ(plain.string(), "");
    auto styled = makeAttributedString("Hello", std::nullopt, std::nullopt, NSTextAlignment::center, 4, 1.5);
    TextAttributes attributes = firstAttributes(styled);
    EXPECT_FALSE(attributes.font);
    EXPECT_FALSE(attributes.foregroundColor);
    EXPECT_EQ(attributes.kern, 1.5);
    EXPECT_EQ(attributes.paragraphStyle, (NSParagraphStyle {NSTextAlignment::center, 4}));
    EXPECT_FALSE(font(styled));
    EXPECT_FALSE(font(NSAttributedString()));
    EXPECT_EQ(firstAttributes(NSAttributedString()), TextAttributes {});
}

TEST(NSAttributedStringExtensions, WithFontKeepsTheFirstRunsStyle)
{
    auto two = makeAttributedString("red", std::nullopt, UIColor::red());
    two.append(makeAttributedString("blue", std::nullopt, UIColor::blue()));
    ASSERT_EQ(two.runs().size(), 2u);
    auto changed = withFont(two, UIFont::systemFont(30));
    ASSERT_EQ(changed.runs().size(), 1u);
    EXPECT_EQ(changed.string(), "redblue");
    EXPECT_EQ(firstAttributes(changed).foregroundColor, UIColor::red());
    EXPECT_EQ(font(changed)->pointSize(), 30);
    EXPECT_TRUE(withFont(NSAttributedString(), UIFont::systemFont(3)).isEmpty());
}

TEST(NSAttributedStringExtensions, ScaledToFit)
{
    auto sample = text("Scale me", 20);
    CGSize measured = boundingRect(sample).size;
    EXPECT_GT(measured.width, 0);
    EXPECT_NEAR(font(scaledToFit(sample, {measured.width / 2, measured.height / 2}))->pointSize(), 10, 1e-9);
    EXPECT_EQ(font(scaledToFit(sample, {0, 100}))->pointSize(), 0);
    auto noFont = makeAttributedString("x");
    EXPECT_EQ(scaledToFit(noFont, {1, 1}), noFont);
}

TEST(NSAttributedStringExtensions, LongestWordFontSize)
{
    EXPECT_EQ(longestWordFontSize(text("fits easily", 17.6), 1000), 17);
    EXPECT_EQ(longestWordFontSize(text("tiny", 0.5), 1000), 0);
    EXPECT_EQ(longestWordFontSize(text("   ", 12), 0), 12); // only empty pieces: they fit
    EXPECT_EQ(longestWordFontSize(makeAttributedString("no font"), 100), 0);

    // The longest word decides; of two equally long ones the first is measured.
    CGFloat wide = boundingRect(text("WWWW", 40)).size.width;
    CGFloat narrowFirst = longestWordFontSize(text("iiii WWWW", 40), wide / 2);
    CGFloat wideFirst = longestWordFontSize(text("WWWW iiii", 40), wide / 2);
    EXPECT_EQ(narrowFirst, 40);
    EXPECT_LE(wideFirst, 21);
    EXPECT_GE(wideFirst, 18);
    EXPECT_LE(longestWordFontSize(text("a\nlonger", 40), boundingRect(text("longer", 20)).size.width), 20);

    // Nothing fits: 0, and the fitted text then asks for its font at size 0.
    EXPECT_EQ(longestWordFontSize(text("word", 12), 0.5), 0);
    EXPECT_EQ(font(fittingLongestWord(text("word", 12), 0.5))->pointSize(), 0);
    EXPECT_EQ(font(fittingLongestWord(text("word", 12), 1000))->pointSize(), 12);
}
