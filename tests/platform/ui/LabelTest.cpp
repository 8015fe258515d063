#include "platform/ui/controls/UILabel.hpp"
#include "platform/ui/core/UIWindow.hpp"

#include "tests/support/Geometry.hpp"
#include "tests/support/UITestSupport.hpp"
#include "tests/support/VirtualMainLoop.hpp"

#include <cmath>
#include <gtest/gtest.h>

using namespace platform;
using pixels::isInk;

namespace {

const std::string pangram = "The quick brown fox jumps over the lazy dog";

// A white window holding one label; snapshots at scale 2, ink measured in points.
struct LabelFixture {
    VirtualMainLoop loop;
    std::shared_ptr<UIWindow> window = UIWindow::create(rect(0, 0, 300, 200));
    std::shared_ptr<UILabel> label = UILabel::create(rect(20, 20, 200, 60));

    LabelFixture()
    {
        window->setBackgroundColor(UIColor::white());
        window->addSubview(label);
        label->setFont(UIFont::systemFont(20));
    }

    CGImage snapshot() const { return *window->snapshot(2); }

    // The inked area of the window, in points.
    CGRect ink() const
    {
        const CGRect found = pixels::bounds(snapshot(), isInk);
        if (found.isNull())
            return found;
        return rect(found.minX() / 2, found.minY() / 2, found.width() / 2, found.height() / 2);
    }
};

} // namespace

TEST(Label, IntrinsicSizeTable)
{
    VirtualMainLoop loop;
    const UIFont font = UIFont::systemFont(17);
    const CGFloat line = std::ceil(font.lineHeight());
    struct Case {
        const char* name;
        std::string text;
        int lines;
        CGFloat width; // the label's own width
        int expectedLines;
        bool narrowerThanWidth;
    };
    const Case cases[] = {
        { "one line", "Hello", 1, 0, 1, false },
        { "one line ignores the width", pangram, 1, 50, 1, false },
        { "paragraphs on one line show the first", "a\nb\nc", 1, 0, 1, false },
        { "any number of lines, no width", "a\nb\nc", 0, 0, 3, false },
        { "wrapped within the width", pangram, 0, 100, 4, true },
        { "wrapped and limited to two lines", pangram, 2, 100, 2, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto label = UILabel::create(rect(0, 0, c.width, 10));
        label->setFont(font);
        label->setNumberOfLines(c.lines);
        label->setText(c.text);
        const CGSize size = label->intrinsicContentSize();
        EXPECT_NEAR(size.height, c.expectedLines * font.lineHeight(), 1.0) << "line height " << line;
        EXPECT_GT(size.width, 0);
        if (c.narrowerThanWidth) {
            EXPECT_LE(size.width, c.width);
        }
    }

    auto empty = UILabel::create();
    EXPECT_EQ(empty->intrinsicContentSize(), (CGSize {}));
    empty->setText("");
    EXPECT_EQ(empty->intrinsicContentSize(), (CGSize {}));

    // sizeThatFits wraps within the offered width; a single line is never limited by it.
    auto label = UILabel::create();
    label->setFont(font);
    label->setText(pangram);
    const CGSize oneLine = label->sizeThatFits({ 100, 1000 });
    EXPECT_GT(oneLine.width, 100);
    label->setNumberOfLines(0);
    const CGSize wrapped = label->sizeThatFits({ 100, 1000 });
    EXPECT_LE(wrapped.width, 100);
    EXPECT_GT(wrapped.height, 2 * font.lineHeight());
}

TEST(Label, InkStaysInsideTheBoundsAndLongTextIsTruncated)
{
    LabelFixture f;
    f.label->setText("Hello");
    const CGRect shortInk = f.ink();
    ASSERT_FALSE(shortInk.isNull());
    EXPECT_TRUE(f.label->frame().contains(shortInk));
    // Vertically centred: the ink's middle is near the label's.
    EXPECT_NEAR(shortInk.midY(), f.label->frame().midY(), 4);

    f.label->setFrame(rect(20, 20, 120, 60));
    f.label->setText(pangram);
    const CGRect truncated = f.ink();
    EXPECT_TRUE(f.label->frame().contains(truncated));
    EXPECT_GT(truncated.maxX(), f.label->frame().maxX() - 15); // the ellipsis reaches the end
    const CGImage withEllipsis = f.snapshot();
    f.label->setLineBreakMode(NSLineBreakMode::byClipping);
    EXPECT_NE(f.snapshot(), withEllipsis);

    // Several lines: the text wraps, stops after two lines and stays inside.
    f.label->setLineBreakMode(NSLineBreakMode::byTruncatingTail);
    f.label->setNumberOfLines(2);
    f.label->setFrame(rect(20, 20, 120, 150));
    const CGRect twoLines = f.ink();
    EXPECT_TRUE(f.label->frame().contains(twoLines));
    const CGFloat line = f.label->font().lineHeight();
    EXPECT_GT(twoLines.height(), line);
    EXPECT_LT(twoLines.height(), 2 * line);
    EXPECT_NEAR(f.label->textRect().height(), 2 * line, 1);
}

TEST(Label, AlignmentPlacesTheLine)
{
    LabelFixture f;
    f.label->setText("Hi");
    const CGFloat frameMid = f.label->frame().midX();
    f.label->setTextAlignment(NSTextAlignment::left);
    EXPECT_LT(f.ink().minX(), f.label->frame().minX() + 4);
    f.label->setTextAlignment(NSTextAlignment::center);
    EXPECT_NEAR(f.ink().midX(), frameMid, 3);
    f.label->setTextAlignment(NSTextAlignment::right);
    EXPECT_GT(f.ink().maxX(), f.label->frame().maxX() - 4);
}

TEST(Label, ShrinksToFitDownToTheMinimumScale)
{
    LabelFixture f;
    f.label->setFont(UIFont::systemFont(24));
    f.label->setFrame(rect(20, 20, 40, 40));
    f.label->setText("7");
    const CGFloat fullHeight = f.ink().height();

    f.label->setText("123456789");
    EXPECT_NEAR(f.ink().height(), fullHeight, 1); // not asked to fit: full size, cut short
    EXPECT_TRUE(f.label->isTruncated());

    f.label->setAdjustsFontSizeToFitWidth(true);
    // 0 (no minimum) and a minimum the text can reach: drawn smaller, whole.
    for (const CGFloat factor : { 0.0, 0.1 }) {
        f.label->setMinimumScaleFactor(factor);
        const CGRect shrunk = f.ink();
        EXPECT_TRUE(f.label->frame().contains(shrunk)) << factor;
        EXPECT_LT(shrunk.height(), fullHeight * 0.8) << factor;
        EXPECT_GT(shrunk.width(), 40 * 0.6) << factor; // drawn smaller, not cut short
        EXPECT_FALSE(f.label->isTruncated()) << factor;
    }
    // The intrinsic size stays the full-size text's.
    EXPECT_GT(f.label->intrinsicContentSize().width, 40);

    // Too long even at the minimum: drawn at the minimum and truncated, still inside.
    f.label->setMinimumScaleFactor(0.9);
    EXPECT_TRUE(f.label->frame().contains(f.ink()));
    EXPECT_TRUE(f.label->isTruncated());
}

// A line mixing another script (drawn in a fallback font, whose line is taller) with
// Latin letters, digits or punctuation is still one line: it is drawn, on one line or
// several, at full size or shrunk to fit.
TEST(Label, MixedScriptsAreDrawn)
{
    struct Case {
        const char* text;
        int lines;
        CGFloat width;
    };
    const Case cases[] = {
        { "ã¬ãã«" "8", 1, 200 }, // katakana and a digit
        { "ãã³ã+1", 1, 200 }, // katakana, "+" and a digit
        { "à¹à¸à¹à¸!", 1, 200 }, // Thai and "!"
        { "íí¸ +1", 1, 200 }, // Hangul
        { "+1 æç¤º", 1, 200 }, // Han
        { "ãã³ã+1", 2, 200 }, // a label of two lines
        { "ãã³ã+1 ãã³ã+1", 1, 40 }, // shrunk to fit
        { "ãã³ã+1 ãã³ã+1", 0, 40 }, // wrapped
    };
    for (const Case& c : cases) {
        LabelFixture f;
        f.label->setFrame(rect(20, 20, c.width, 100));
        f.label->setNumberOfLines(c.lines);
        f.label->setAdjustsFontSizeToFitWidth(true);
        f.label->setText(c.text);
        EXPECT_GT(f.label->intrinsicContentSize().height, 20) << c.text;
        EXPECT_FALSE(f.label->textRect().isEmpty()) << c.text;
        const CGRect ink = f.ink();
        ASSERT_FALSE(ink.isNull()) << c.text << ": nothing drawn";
        EXPECT_TRUE(f.label->frame().insetBy(-1, -1).contains(ink)) << c.text << " " << describe(ink);
        EXPECT_FALSE(f.label->isTruncated()) << c.text;
    }
}

TEST(Label, BaselineAdjustmentPlacesAShrunkLine)
{
    LabelFixture f;
    f.label->setFont(UIFont::systemFont(30));
    f.label->setFrame(rect(20, 20, 40, 100));
    f.label->setText("1234567");
    f.label->setAdjustsFontSizeToFitWidth(true);
    f.label->setMinimumScaleFactor(0.1);

    f.label->setBaselineAdjustment(UIBaselineAdjustment::alignCenters);
    const CGRect centred = f.ink();
    EXPECT_NEAR(centred.midY(), f.label->frame().midY(), 3);
    f.label->setBaselineAdjustment(UIBaselineAdjustment::alignBaselines);
    const CGRect onBaseline = f.ink();
    f.label->setBaselineAdjustment(UIBaselineAdjustment::none);
    const CGRect topAligned = f.ink();
    // The full-size line's baseline lies below the centre; its top above.
    EXPECT_GT(onBaseline.maxY(), centred.maxY() + 2);
    EXPECT_LT(topAligned.minY(), centred.minY() - 2);
}

TEST(Label, AttributedTextKeepsItsAttributes)
{
    LabelFixture f;
    f.label->setTextColor(UIColor::blue());
    TextAttributes red;
    red.foregroundColor = UIColor::red();
    NSAttributedString text("Red", red);
    f.label->setAttributedText(text);
    EXPECT_EQ(f.label->text(), "Red");
    // The label's font fills in where the text has none; its colour does not override.
    const auto attributed = f.label->attributedText();
    ASSERT_TRUE(attributed);
    EXPECT_EQ(attributed->attributes(0).font, f.label->font());
    EXPECT_EQ(attributed->attributes(0).foregroundColor, UIColor::red());

    const CGImage image = f.snapshot();
    const CGRect redInk = pixels::bounds(
        image, [](std::uint32_t p) { return pixels::red(p) > 200 && pixels::green(p) < 80 && pixels::blue(p) < 80; });
    const CGRect blueInk = pixels::bounds(
        image, [](std::uint32_t p) { return pixels::blue(p) > 200 && pixels::red(p) < 80 && pixels::green(p) < 80; });
    EXPECT_FALSE(redInk.isNull());
    EXPECT_TRUE(blueInk.isNull());

    f.label->setText(std::nullopt);
    EXPECT_FALSE(f.label->attributedText());
    EXPECT_TRUE(f.ink().isNull());
}
