#include "platform/foundation/ProcessEnvironment.hpp"
#include "platform/graphics/CGContext.hpp"
#include "platform/graphics/CTFramesetter.hpp"
#include "platform/graphics/UIFont.hpp"
#include "platform/system/Process.hpp"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <utility>
#include <vector>
#include <gtest/gtest.h>
#include <hb-ot.h>
#include <hb.h>
#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's runtime answers it; its header is not always installed.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

using namespace platform;

namespace {

std::filesystem::path handwritingFontFile()
{
    return std::filesystem::path(ProcessEnvironment::value("RIDDLES_RESOURCES").value_or("Resources")) / "fonts"
        / "Schoolbell-Regular.ttf";
}

// The bounding box of the ink in a grey bitmap (rows top to bottom), or null.
CGRect inkBox(const CGContext& context, int threshold = 64)
{
    CGRect box = CGRect::null();
    for (int row = 0; row < context.height(); ++row)
        for (int column = 0; column < context.width(); ++column)
            if (context.data()[row * context.bytesPerRow() + column] >= threshold)
                box = box.united(CGRect::fromXYWH(column, row, 1, 1));
    return box;
}

std::shared_ptr<CGContext> blackCanvas(int width, int height)
{
    auto context = CGContext::makeBitmap(nullptr, 0, width, height, 8, 0, CGColorSpace::deviceGray(), 0);
    context->translateBy(0, height);
    context->scaleBy(1, -1);
    return context;
}

NSAttributedString whiteText(const std::string& text, CGFloat size, NSParagraphStyle style = {})
{
    TextAttributes attributes;
    attributes.font = UIFont::systemFont(size);
    attributes.foregroundColor = UIColor::white();
    attributes.paragraphStyle = style;
    return NSAttributedString(text, attributes);
}

// The bytes the process's heap holds now.
long long heapInUse()
{
#if defined(__SANITIZE_ADDRESS__)
    return static_cast<long long>(__sanitizer_get_current_allocated_bytes());
#else
    const auto info = mallinfo2();
    return static_cast<long long>(info.uordblks + info.hblkhd);
#endif
}

} // namespace

TEST(UIFont, SystemFontWeightsAndMetrics)
{
    UIFont regular = UIFont::systemFont(20);
    UIFont heavy = UIFont::systemFont(20, UIFontWeight::heavy());
    EXPECT_EQ(regular.pointSize(), 20);
    EXPECT_EQ(heavy.weight(), UIFontWeight::heavy());
    EXPECT_FALSE(regular.familyName().empty());
    if (regular.familyName() == "Lato") {
        EXPECT_NE(regular.fontName(), heavy.fontName());
    }
    EXPECT_GT(regular.capHeight(), 0.5 * 20 * 0.5);
    EXPECT_LT(regular.capHeight(), regular.ascender());
    EXPECT_LT(regular.descender(), 0);
    EXPECT_NEAR(regular.lineHeight(), regular.ascender() - regular.descender() + regular.leading(), 1e-9);
    EXPECT_NEAR(regular.withSize(40).capHeight(), 2 * regular.capHeight(), 1e-9);
    EXPECT_EQ(UIFontWeight {0.1}.openTypeWeight(), 400);
    EXPECT_EQ(UIFontWeight::thin().openTypeWeight(), 200);
}

TEST(UIFont, RegisteredFileIsFoundByFamilyAndPostScriptName)
{
    auto file = handwritingFontFile();
    ASSERT_TRUE(std::filesystem::exists(file)) << file << " is installed by scripts/setup";
    EXPECT_FALSE(UIFont::registerFontFile(file.parent_path() / "missing.ttf"));
    ASSERT_TRUE(UIFont::registerFontFile(file));
    auto names = UIFont::fontNames("Schoolbell");
    EXPECT_NE(std::find(names.begin(), names.end(), "Schoolbell-Regular"), names.end());
    auto families = UIFont::familyNames();
    EXPECT_NE(std::find(families.begin(), families.end(), "Schoolbell"), families.end());
    auto font = UIFont::named("Schoolbell-Regular", 24);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->familyName(), "Schoolbell");

    // The metrics come from the text engine's font: they are the file's own, not a fallback's.
    hb_blob_t* blob = hb_blob_create_from_file(file.c_str());
    hb_face_t* face = hb_face_create(blob, 0);
    hb_font_t* direct = hb_font_create(face);
    hb_position_t capHeight = 0;
    hb_ot_metrics_get_position_with_fallback(direct, HB_OT_METRICS_TAG_CAP_HEIGHT, &capHeight);
    EXPECT_NEAR(font->capHeight(), 24.0 * capHeight / hb_face_get_upem(face), 1e-9);
    hb_font_destroy(direct);
    hb_face_destroy(face);
    hb_blob_destroy(blob);
    EXPECT_FALSE(UIFont::named("No-Such-Font", 12));

    // Text in the registered font measures differently from the system font.
    TextAttributes attributes;
    attributes.font = *font;
    CGFloat handwritten = NSAttributedString("Riddle", attributes).boundingRect({1e9, 1e9}).size.width;
    CGFloat system = whiteText("Riddle", 24).boundingRect({1e9, 1e9}).size.width;
    EXPECT_GT(handwritten, 0);
    EXPECT_NE(handwritten, system);
}

TEST(NSAttributedString, RunsAndUTF16Positions)
{
    TextAttributes red;
    red.foregroundColor = UIColor::red();
    NSAttributedString text("a😀bc", red); // the emoji takes two UTF-16 units
    EXPECT_EQ(text.length(), 5u);
    TextAttributes underlined;
    underlined.underlineStyle = NSUnderlineStyle::single;
    text.addAttributes(underlined, {1, 3});
    ASSERT_EQ(text.runs().size(), 3u);
    NSRange range;
    TextAttributes middle = text.attributes(2, &range);
    EXPECT_EQ(range, (NSRange {1, 3}));
    EXPECT_EQ(middle.foregroundColor, UIColor::red());
    EXPECT_EQ(middle.underlineStyle, NSUnderlineStyle::single);
    EXPECT_EQ(text.substring({1, 2}), "😀");
    text.setAttributes(red, {0, 5});
    EXPECT_EQ(text.runs().size(), 1u); // equal neighbours merge
    EXPECT_EQ(text.attributes(9), TextAttributes {});
}

TEST(NSAttributedString, MeasuresWithinAWidth)
{
    auto text = whiteText("the quick brown fox jumps over the lazy dog", 16);
    CGRect oneLine = text.boundingRect({1e9, 1e9});
    CGRect wrapped = text.boundingRect({100, 1e9});
    EXPECT_LE(wrapped.size.width, 100);
    EXPECT_GT(wrapped.size.height, 2.5 * oneLine.size.height);
    NSParagraphStyle spaced;
    spaced.lineSpacing = 10;
    EXPECT_GT(whiteText("the quick brown fox jumps over the lazy dog", 16, spaced).boundingRect({100, 1e9}).size.height,
        wrapped.size.height + 20);
    EXPECT_EQ(NSAttributedString().boundingRect({100, 100}).size.width, 0);
}

TEST(NSAttributedString, KoreanBreaksOnlyAtSpaces)
{
    // Wrapped just short of "힌트를 받으세요" whole, the line breaks at the space: the
    // widest line is "받으세요" alone, never the first syllables of that word beside "힌트를".
    const auto width = [](const std::string& text) { return whiteText(text, 16).boundingRect({1e9, 1e9}).size.width; };
    struct Case {
        std::string text;
        std::string broken; // the first line a break inside the last word would leave
        std::string lastWord;
    };
    const Case cases[] = {
        {"힌트를 받으세요", "힌트를 받으", "받으세요"},
        {"짧은 동영상을 보고 무료 힌트를 받으세요.", "짧은 동영상을 보고 무료 힌트를 받으", "받으세요."},
    };
    for (const auto& c : cases) {
        const CGFloat box = width(c.broken) + 1;
        const CGSize wrapped = whiteText(c.text, 16).boundingRect({box, 1e9}).size;
        EXPECT_LT(wrapped.height, 2.5 * whiteText(c.text, 16).boundingRect({1e9, 1e9}).size.height) << c.text;
        // The first line ends at the space: what is left of it is narrower than the box by
        // the first syllables of the last word.
        const std::string firstLine = c.text.substr(0, c.text.size() - c.lastWord.size());
        EXPECT_LE(wrapped.width, std::max(width(firstLine), width(c.lastWord)) + 0.5) << c.text;
    }
    // Latin text beside Hangul keeps its own breaks.
    EXPECT_LE(whiteText("받으세요 the quick brown fox", 16).boundingRect({70, 1e9}).size.width, 70);
}

namespace {

// The total ink of runs of text, each in the system font at 40 points in its own weight,
// drawn white on black on one line.
long inkOf(const std::vector<std::pair<std::string, UIFontWeight>>& runs)
{
    NSAttributedString text;
    for (const auto& [string, weight] : runs) {
        TextAttributes attributes;
        attributes.font = UIFont::systemFont(40, weight);
        attributes.foregroundColor = UIColor::white();
        text.append(NSAttributedString(string, attributes));
    }
    auto context = blackCanvas(600, 80);
    text.draw(*context, CGRect::fromXYWH(0, 0, 600, 80));
    long total = 0;
    for (int row = 0; row < context->height(); ++row)
        for (int column = 0; column < context->width(); ++column)
            total += context->data()[row * context->bytesPerRow() + column];
    return total;
}

long inkOf(const std::string& text, UIFontWeight weight) { return inkOf({ { text, weight } }); }

} // namespace

TEST(NSAttributedString, AnotherScriptsFontIsNeverHeavierThanTheWeightAsked)
{
    // Scripts the system font lacks come from a font with only a regular and a bold face
    // here (CJK, Thai). Semibold asked of them is not drawn bold: beside the system font's
    // own semibold, a bold face reads far heavier. (Drawn regular here; a machine whose font
    // has a medium face draws that, still clearly lighter than bold.) Bold stays bold.
    for (const std::string text : { "設定", "音乐", "음악", "เสียงเพลง" }) {
        const long regular = inkOf(text, UIFontWeight::regular()), semibold = inkOf(text, UIFontWeight::semibold()),
                   bold = inkOf(text, UIFontWeight::bold());
        EXPECT_GT(bold, regular + regular / 10) << text;
        EXPECT_GE(semibold, regular) << text;
        EXPECT_LT(semibold, bold - (bold - regular) / 4) << text;
    }
    // Each run keeps its own weight: bold beside semibold.
    const long boldThenSemibold = inkOf({ { "設定", UIFontWeight::bold() }, { "設定", UIFontWeight::semibold() } });
    const long twoRuns = inkOf("設定", UIFontWeight::bold()) + inkOf("設定", UIFontWeight::semibold());
    EXPECT_NEAR(boldThenSemibold, twoRuns, twoRuns / 50);
    // The system font's own letters keep the weight asked, beside the other script too.
    const long latinRegular = inkOf("Instagram", UIFontWeight::regular()),
               latinSemibold = inkOf("Instagram", UIFontWeight::semibold());
    EXPECT_GT(latinSemibold, latinRegular + latinRegular / 20);
    const long mixed = inkOf("Instagram 設定", UIFontWeight::semibold()),
               parts = latinSemibold + inkOf("設定", UIFontWeight::semibold());
    EXPECT_NEAR(mixed, parts, parts / 50);
}

namespace {

// Set for a child process of the case below: it prints its drawing of Han letters.
constexpr const char* hanChildVariable = "RIDDLES_TEST_HAN_SHAPES";

// The environment variables that name the user's languages, for the C library and fontconfig.
const char* const languageVariables[] = { "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LC_CTYPE", "LANG", "FC_LANG" };

// A fingerprint of Han letters (whose shapes differ between Chinese and Japanese) as a
// process with these language variables, and no others, draws them.
std::optional<std::string> hanDrawingWith(const std::map<std::string, std::string>& variables)
{
    std::map<std::string, std::optional<std::string>> previous;
    for (const char* name : languageVariables) {
        previous[name] = std::getenv(name) ? std::optional<std::string>(std::getenv(name)) : std::nullopt;
        unsetenv(name);
    }
    for (const auto& [name, value] : variables)
        setenv(name.c_str(), value.c_str(), 1);
    setenv(hanChildVariable, "1", 1);
    const auto output = Process::output({ Process::executablePath(), "--gtest_filter=TextLanguageChild.DrawsHanLetters" });
    unsetenv(hanChildVariable);
    for (const auto& [name, value] : previous) {
        if (value)
            setenv(name.c_str(), value->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
    if (!output)
        return std::nullopt;
    const auto at = output->find("drawing=");
    if (at == std::string::npos)
        return std::nullopt;
    return output->substr(at, output->find('\n', at) - at);
}

} // namespace

TEST(TextLanguageChild, DrawsHanLetters)
{
    if (!std::getenv(hanChildVariable))
        GTEST_SKIP() << "run as a child by NSAttributedString.HanLettersTakeTheShapesOfTheLanguageThePlayerReadsFirst";
    auto context = blackCanvas(240, 60);
    whiteText("直骨角写", 40).draw(*context, CGRect::fromXYWH(0, 0, 240, 60));
    std::uint64_t hash = 1469598103934665603ULL;
    for (int row = 0; row < context->height(); ++row)
        for (int column = 0; column < context->width(); ++column)
            hash = (hash ^ context->data()[row * context->bytesPerRow() + column]) * 1099511628211ULL;
    std::printf("drawing=%llx\n", static_cast<unsigned long long>(hash));
}

TEST(NSAttributedString, HanLettersTakeTheShapesOfTheLanguageThePlayerReadsFirst)
{
    // The first language the player reads (LANGUAGE before the locale, as the game's own
    // strings are chosen) decides: a desktop set to English with Chinese first in
    // LANGUAGE reads Chinese, and Han letters in Japanese shapes read wrong there.
    const auto chineseByLocale = hanDrawingWith({ { "LANG", "zh_CN.UTF-8" } });
    const auto japaneseByLocale = hanDrawingWith({ { "LANG", "ja_JP.UTF-8" } });
    ASSERT_TRUE(chineseByLocale && japaneseByLocale);
    ASSERT_NE(*chineseByLocale, *japaneseByLocale) << "the locale's language is not followed, or the installed fonts draw both languages' shapes alike";
    const struct {
        std::map<std::string, std::string> variables;
        std::string expected;
        const char* what;
    } cases[] = {
        { { { "LANGUAGE", "zh_CN" } }, *chineseByLocale, "Chinese first in LANGUAGE, no locale" },
        { { { "LANGUAGE", "zh_CN:en" }, { "LANG", "en_US.UTF-8" } }, *chineseByLocale, "Chinese first on an English desktop" },
        { { { "LANGUAGE", "zh_CN" }, { "LANG", "ja_JP.UTF-8" } }, *chineseByLocale, "Chinese first in a Japanese locale" },
        { { { "LANGUAGE", "ja" } }, *japaneseByLocale, "Japanese first in LANGUAGE, no locale" },
        { { { "LANGUAGE", "ja:zh_CN" }, { "LANG", "zh_CN.UTF-8" } }, *japaneseByLocale, "Japanese first in a Chinese locale" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(hanDrawingWith(c.variables), c.expected) << c.what;
}

TEST(NSAttributedString, DrawnTextLandsInItsRectangle)
{
    auto context = blackCanvas(200, 60);
    CGRect rect = CGRect::fromXYWH(20, 10, 160, 40);
    NSParagraphStyle centred;
    centred.alignment = NSTextAlignment::center;
    whiteText("Hi", 24, centred).draw(*context, rect);
    CGRect ink = inkBox(*context);
    ASSERT_FALSE(ink.isNull());
    EXPECT_TRUE(rect.contains(ink));
    EXPECT_NEAR(ink.midX(), rect.midX(), 3); // centred horizontally
    EXPECT_LT(ink.minY(), rect.minY() + 15); // from the top

    // In the default space (y up) the text still reads from the top of the rectangle.
    auto upward = CGContext::makeBitmap(nullptr, 0, 200, 60, 8, 0, CGColorSpace::deviceGray(), 0);
    whiteText("Hi", 24, centred).draw(*upward, rect);
    CGRect upwardInk = inkBox(*upward);
    EXPECT_EQ(upwardInk.size, ink.size);
}

// A view that scales in (a popup's entrance) draws its text under a new scale each frame.
// The text lands where the scale puts it, in either direction of the y axis, and the
// letters' shapes are not kept again for each of those scales.
TEST(NSAttributedString, TextUnderEverChangingScalesLandsInPlaceAndKeepsNoLettersForEachScale)
{
    const NSAttributedString text = whiteText("You solved it! +1 hint", 40);
    const CGRect rect = CGRect::fromXYWH(10, 10, 480, 100);
    const auto inkAt = [&](CGFloat scale, bool upward) {
        auto context = upward ? CGContext::makeBitmap(nullptr, 0, 500, 120, 8, 0, CGColorSpace::deviceGray(), 0) : blackCanvas(500, 120);
        context->scaleBy(scale, scale);
        text.draw(*context, rect);
        return inkBox(*context, 128);
    };
    const CGRect whole = inkAt(1, false);
    ASSERT_FALSE(whole.isNull());
    for (const bool upward : { false, true }) {
        SCOPED_TRACE(upward ? "y up" : "y down");
        const CGRect scaled = inkAt(0.8137, upward);
        ASSERT_FALSE(scaled.isNull());
        EXPECT_NEAR(scaled.width(), whole.width() * 0.8137, 1.5);
        EXPECT_NEAR(scaled.height(), whole.height() * 0.8137, 1.5);
        EXPECT_NEAR(scaled.minX(), whole.minX() * 0.8137, 1.5);
    }
    EXPECT_NEAR(inkAt(0.8137, false).minY(), whole.minY() * 0.8137, 1.5);

    auto canvas = blackCanvas(500, 120);
    const auto drawAt = [&](CGFloat scale) {
        canvas->saveGState();
        canvas->scaleBy(scale, scale);
        text.draw(*canvas, rect);
        canvas->restoreGState();
    };
    drawAt(0.8);
    const long long before = heapInUse();
    for (int frame = 0; frame < 100; ++frame)
        drawAt(0.8 + 0.002 * frame + 0.0001);
    EXPECT_LT(heapInUse() - before, 512 * 1024);
}

TEST(NSAttributedString, TailTruncationStaysInTheRectangle)
{
    NSParagraphStyle truncating;
    truncating.lineBreakMode = NSLineBreakMode::byTruncatingTail;
    auto longText = whiteText("a sentence far too long for the box it is drawn in", 16, truncating);
    auto context = blackCanvas(200, 40);
    CGRect rect = CGRect::fromXYWH(10, 5, 120, 30);
    longText.draw(*context, rect);
    CGRect ink = inkBox(*context);
    EXPECT_LE(ink.maxX(), rect.maxX());
    EXPECT_GT(ink.maxX(), rect.maxX() - 25); // the ellipsis fills the line to its end

    // Wrapped text keeps only the lines that fit.
    auto wrapped = blackCanvas(200, 100);
    CGRect small = CGRect::fromXYWH(10, 5, 120, 30);
    whiteText("a sentence far too long for the box it is drawn in", 16).draw(*wrapped, small);
    EXPECT_LE(inkBox(*wrapped).maxY(), small.maxY());
}

TEST(NSAttributedString, UnderlineAddsInkBelowTheBaseline)
{
    auto plain = blackCanvas(120, 40);
    auto underlined = blackCanvas(120, 40);
    auto text = whiteText("ace", 20);
    text.draw(*plain, CGRect::fromXYWH(0, 0, 120, 40));
    TextAttributes underline;
    underline.underlineStyle = NSUnderlineStyle::single;
    text.addAttributes(underline, {0, 3});
    text.draw(*underlined, CGRect::fromXYWH(0, 0, 120, 40));
    EXPECT_GT(inkBox(*underlined).maxY(), inkBox(*plain).maxY());
}

TEST(CTFramesetter, SuggestsTheSizeItDrawsIn)
{
    auto text = whiteText("two words", 18);
    CTFramesetter framesetter(text);
    NSRange fit;
    CGSize size = framesetter.suggestFrameSize({0, 0}, {9.2e18, 9.2e18}, &fit);
    EXPECT_EQ(fit, (NSRange {0, text.length()}));
    EXPECT_NEAR(size.width, text.boundingRect({1e9, 1e9}).size.width, 1e-9);
    EXPECT_NEAR(size.height, UIFont::systemFont(18).lineHeight(), 0.01); // one line
    EXPECT_EQ(framesetter.suggestFrameSize({4, 0}, {1e9, 1e9}).width, CTFramesetter(whiteText("words", 18)).suggestFrameSize({0, 0}, {1e9, 1e9}).width);

    auto context = blackCanvas(200, 60);
    CGRect frame = CGRect::fromXYWH(30, 10, size.width, size.height);
    framesetter.createFrame({0, 0}, CGPath::rect(frame)).draw(*context);
    CGRect ink = inkBox(*context);
    ASSERT_FALSE(ink.isNull());
    EXPECT_TRUE(frame.insetBy(-1, -1).contains(ink)); // one line, nothing wrapped away
    EXPECT_GT(ink.width(), size.width * 0.8);
}
