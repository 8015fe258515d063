// Every label of the screens a player meets first, in each of the game's languages with
// its real strings, on the phone screen (390 × 844): the game bar of a level, the win
// popup with each of its compliments, the no-hints popup, the skip popup, the platform's
// link page before and after a link did not open (with each reason it can give), its
// mail page, and the settings list with each reason on its notice line. Each label whose
// text is not empty must have ink where its text stands, must show its whole text (no
// ellipsis) and must be drawn at a size that can still be read. The platform's own pages
// speak the player's language: in every language but English, none of their texts is
// blank or the English one.
//
// The strings and the font rule are fixed for a process once read, so each language runs
// in a process of its own: the parent case starts this executable once per language
// (LANGUAGE set to it), each child draws one row of screens into snapshots/, and the
// parent puts the rows together into snapshots/labels_by_language.png, one row per
// language in the order below.

#include "Sources/Scenes/Game/GamePopups.hpp"
#include "Sources/Scenes/Game/GameWinViewController.hpp"
#include "Sources/Scenes/Game/View/GameNavigationBar.hpp"
#include "Sources/Scenes/Settings/SettingsScene.hpp"
#include "Sources/Scenes/Settings/SettingsViewController.hpp"

#include "Sources/Catalogue/Strings/Localization.hpp"
#include "Sources/Catalogue/Strings/StringCatalogue.hpp"
#include "Sources/Common/Controller/BaseViewController.hpp"
#include "Sources/Common/Model/Riddle/Riddles.hpp"
#include "platform/foundation/ProcessEnvironment.hpp"
#include "platform/foundation/URLOpener.hpp"
#include "platform/system/MFMailComposeViewController.hpp"
#include "platform/system/Process.hpp"
#include "platform/system/SFSafariViewController.hpp"
#include "platform/system/XdgURLOpener.hpp"
#include "platform/ui/controls/UIButton.hpp"
#include "platform/ui/constraints/ConstraintMaker.hpp"
#include "platform/ui/controls/UILabel.hpp"
#include "tests/Scenes/SceneServices.hpp"
#include "tests/support/TemporaryDirectory.hpp"
#include "tests/support/ScopedProblemLog.hpp"
#include "tests/support/HeadlessUI.hpp"
#include "tests/support/Snapshots.hpp"
#include "tests/support/UITestSupport.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

using namespace platform;

namespace {

const std::vector<std::string> languages { "de", "en", "es", "fr", "id", "it", "ja", "ko", "pt", "ru", "th", "tr", "vi",
    "zh" };
// Set by the parent case for a child: the language the child draws.
constexpr const char* childLanguageVariable = "RIDDLES_TEST_LABELS_LANGUAGE";
// The smallest size, in points, a text may be drawn at and still be read at arm's length;
// the smallest text of the screens here is drawn at about 11.
constexpr CGFloat smallestLegibleSize = 10;
// The page the link page stands for.
constexpr const char* pageAddress = "https://riddles.example.org/tos/";

std::string rowFileName(const std::string& language) { return "labels_" + language + ".png"; }

// Whether the text is what the table's pattern gives, "%@" standing for any text.
bool isFormattedFrom(const std::string& text, std::string pattern)
{
    for (std::size_t at = pattern.find("%%"); at != std::string::npos; at = pattern.find("%%", at + 1))
        pattern.erase(at, 1);
    std::vector<std::string> pieces;
    for (std::size_t from = 0;;) {
        const std::size_t hole = pattern.find("%@", from);
        pieces.push_back(pattern.substr(from, hole == std::string::npos ? std::string::npos : hole - from));
        if (hole == std::string::npos)
            break;
        from = hole + 2;
    }
    if (pieces.size() == 1)
        return text == pattern;
    const std::string &first = pieces.front(), &last = pieces.back();
    if (text.size() < first.size() + last.size() || !text.starts_with(first) || !text.ends_with(last))
        return false;
    std::size_t at = first.size();
    for (std::size_t i = 1; i + 1 < pieces.size(); ++i) {
        at = text.find(pieces[i], at);
        if (at == std::string::npos)
            return false;
        at += pieces[i].size();
    }
    return at <= text.size() - last.size();
}

// The key of the string tables whose text the label shows, so that a failure names what a
// translator would look up; the text itself when no entry gives it (a number).
std::string keyOf(const std::string& text)
{
    const auto localization = StringCatalogue::localization();
    for (const char* table : { "General", "Project", "Doodles" }) {
        const auto entries = StringTable::read(Localization::tablePath(localization->resourceRoot(), localization->code(), table));
        if (!entries)
            continue;
        for (const auto& [key, pattern] : entries->entries())
            if (isFormattedFrom(text, pattern))
                return std::string(table) + "." + key;
    }
    return "\"" + text + "\"";
}

bool isShown(const UIView& view) { return !view.isHidden() && view.alpha() > 0.01; }

// The labels with text under the view that are shown and lie on the screen.
void collectLabels(const UIView& view, const CGRect& screen, std::vector<std::shared_ptr<UILabel>>& found)
{
    if (!isShown(view))
        return;
    for (const auto& child : view.subviews()) {
        if (auto label = std::dynamic_pointer_cast<UILabel>(child); label && isShown(*label) && !label->text().value_or("").empty()) {
            if (label->convertRectTo(label->bounds(), nullptr).intersects(screen))
                found.push_back(label);
        }
        collectLabels(*child, screen, found);
    }
}

// Checks every label of the screen now shown and keeps the screen's picture.
class LanguageRow {
public:
    LanguageRow(HeadlessUI& ui, std::string language)
        : ui_(ui)
        , language_(std::move(language))
    {
    }

    void check(const std::string& screen)
    {
        ui_.window().layoutIfNeeded();
        std::vector<std::shared_ptr<UILabel>> labels;
        collectLabels(ui_.window(), ui_.window().bounds(), labels);
        EXPECT_FALSE(labels.empty()) << language_ << " / " << screen << ": no label shown";
        for (const auto& label : labels)
            checkLabel(screen, *label);
        screens_.push_back(*ui_.screen().snapshot());
    }

    // Checks one label on its own (a text the screen shows in turn).
    void checkLabel(const std::string& screen, const UILabel& label)
    {
        const std::string what = language_ + " / " + screen + " / " + keyOf(*label.text());
        const CGRect box = label.textRect();
        if (box.isEmpty()) {
            ADD_FAILURE() << what << ": no room for its text (" << describe(box) << ")";
            return;
        }
        const auto image = ui_.screen().snapshot(&label);
        ASSERT_TRUE(image) << what;
        const double scale = ui_.screen().profile().scale;
        EXPECT_TRUE(pixels::anyIn(*image, box, scale, [](std::uint32_t pixel) { return pixels::alpha(pixel) > 0x60; }))
            << what << ": no ink where its text stands " << describe(box);
        EXPECT_FALSE(label.isTruncated()) << what << ": cut short with an ellipsis";
        const CGFloat drawnSize = smallestFontSize(label) * label.actualScaleFactor();
        EXPECT_GE(drawnSize, smallestLegibleSize) << what << ": drawn too small to read";
    }

    const std::vector<CGImage>& screens() const { return screens_; }

private:
    // The smallest font size the label's text asks for (a run of an attributed text may
    // have its own).
    static CGFloat smallestFontSize(const UILabel& label)
    {
        CGFloat smallest = label.font().pointSize();
        if (const auto text = label.attributedText())
            for (const auto& run : text->runs())
                if (run.attributes.font)
                    smallest = std::min(smallest, run.attributes.font->pointSize());
        return smallest;
    }

    HeadlessUI& ui_;
    std::string language_;
    std::vector<CGImage> screens_;
};

// The texts of every label under the view, shown or not, in the order of the view tree,
// but the one left out.
void collectTexts(const UIView& view, const UIView* leftOut, std::vector<std::string>& texts)
{
    for (const auto& child : view.subviews()) {
        if (auto label = std::dynamic_pointer_cast<UILabel>(child); label && label.get() != leftOut)
            texts.push_back(label->text().value_or(""));
        collectTexts(*child, leftOut, texts);
    }
}

// An opener that can hand no link over: the desktop refused it.
class RefusingOpener final : public URLOpener {
public:
    bool open(const URL&) override { return false; }
};

// Every reason the platform gives for a link that did not open, each from the path that
// gives it, in the language it chooses now.
std::vector<std::string> failureReasons()
{
    const auto web = *URL::string(pageAddress);
    const auto mail = *URL::string("mailto:support@riddles.example.org");
    std::vector<std::string> reasons;
    const auto hear = [&](const std::string& reason) { reasons.push_back(reason); };
    for (const auto& url : { web, mail })
        for (int status : { 3, 4 })
            reasons.push_back(XdgURLOpener::failureReason(url, status).value_or(""));
    {
        // A desktop without xdg-open; the report it makes is not this test's concern.
        ScopedProblemLog problems;
        ScopedEnvironmentVariable path("PATH", "/nonexistent");
        XdgURLOpener("xdg-open").openOrExplain(web, hear);
    }
    RefusingOpener().openOrExplain(web, hear);
    RefusingOpener().openOrExplain(*URL::string("itms-apps://apps.example.org/app/id1"), hear);
    return reasons;
}

// Every text of the platform's own pages in the language it chooses now: the labels of a
// fresh link page (its address, the same in every language, left out) and mail page, and
// every reason for a link that did not open.
std::vector<std::string> platformTexts()
{
    std::vector<std::string> texts;
    auto page = SFSafariViewController::create(*URL::string(pageAddress));
    page->loadViewIfNeeded();
    collectTexts(*page->view(), page->addressLabel().get(), texts);
    auto mail = MFMailComposeViewController::create();
    mail->loadViewIfNeeded();
    collectTexts(*mail->view(), nullptr, texts);
    for (auto& reason : failureReasons())
        texts.push_back(std::move(reason));
    return texts;
}

// The band of the screen `top` to `top + height` pixels down, at half the size (each
// pixel the mean of four), for a sheet small enough to look at whole.
CGImage halvedBand(const CGImage& image, int top, int height)
{
    const int width = image.width() / 2, rows = std::min(height, image.height() - top) / 2;
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(width) * rows);
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint32_t mean = 0;
            for (int shift : { 0, 8, 16, 24 }) {
                std::uint32_t total = 0;
                for (auto [dx, dy] : { std::pair { 0, 0 }, { 1, 0 }, { 0, 1 }, { 1, 1 } })
                    total += (image.pixel(2 * x + dx, top + 2 * y + dy) >> shift) & 0xFF;
                mean |= (total / 4) << shift;
            }
            pixels.push_back(mean);
        }
    }
    return *CGImage::make(width, std::max(rows, 1), std::move(pixels));
}

// The images one above the other, left-aligned, `gap` pixels apart.
CGImage stacked(const std::vector<CGImage>& rows, int gap)
{
    int width = 1, height = 0;
    for (const auto& row : rows) {
        width = std::max(width, row.width());
        height += row.height() + gap;
    }
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * std::max(height, 1), 0xFF'FF'FF'FF);
    int top = 0;
    for (const auto& row : rows) {
        for (int y = 0; y < row.height(); ++y)
            for (int x = 0; x < row.width(); ++x)
                pixels[static_cast<std::size_t>(top + y) * width + x] = row.pixel(x, y) | 0xFF'00'00'00;
        top += row.height() + gap;
    }
    return *CGImage::make(width, std::max(height, 1), std::move(pixels));
}

} // namespace

// One language's row, run by the case below in a process of its own.
TEST(LabelsInEveryLanguageTest, OneLanguage)
{
    const auto language = ProcessEnvironment::value(childLanguageVariable);
    if (!language)
        GTEST_SKIP() << "drawn for each language by LabelsInEveryLanguageTest.EveryLabelShowsItsWholeText";
    ASSERT_EQ(StringCatalogue::localization()->code(), *language) << "the strings of the language asked for";

    SceneServices services;
    HeadlessUI ui;
    LanguageRow row(ui, *language);

    // The game bar of level 8 with its riddle's question.
    {
        auto root = BaseViewController::create(Background::color(UIColor::white()));
        ui.window().setRootViewController(root);
        const auto& level = Riddles::levels()->at(7);
        auto bar = GameNavigationBar::create({ .level = 8, .hints = 3, .question = level.question });
        root->view()->addSubview(bar);
        makeConstraints(*bar, [](ConstraintMaker& make) { make.top().left().right().equalToSuperview(); });
        ui.advance(1);
        row.check("game bar");
        ui.window().setRootViewController(nullptr);
        ui.advance(1);
    }

    auto root = BaseViewController::create(Background::color(UIColor(0.55, 0.75, 0.9, 1)));
    ui.window().setRootViewController(root);
    ui.advance(1);
    const auto presentAndCheck = [&](const std::string& screen, const std::function<void()>& present,
                                     const std::function<void()>& more = nullptr) {
        present();
        ui.advance(1.5);
        ASSERT_NE(root->presentedViewController(), nullptr) << *language << " / " << screen;
        row.check(screen);
        if (more)
            more();
        root->dismiss(false);
        ui.advance(1);
    };

    std::shared_ptr<GameWinViewController> win;
    presentAndCheck(
        "win popup",
        [&] {
            win = GameWinViewController::create();
            root->present(win, true);
        },
        [&] {
            // Each compliment the title may show.
            const auto& title = *win->popup()->titleLabel();
            for (const auto& compliment : GameWinViewController::compliments()) {
                win->popup()->titleLabel()->setText(compliment);
                ui.window().layoutIfNeeded();
                row.checkLabel("win popup", title);
            }
        });
    presentAndCheck("no-hints popup", [&] { EXPECT_TRUE(presentNoHintsPopup(root, nullptr)); });
    presentAndCheck("skip popup", [&] { EXPECT_TRUE(presentSkipPopup(root, nullptr)); });

    // The platform's own pages: in this language, none of their texts is blank and, but
    // in English, none is the English one.
    std::vector<std::string> english;
    {
        ScopedEnvironmentVariable inEnglish("LANGUAGE", "en");
        english = platformTexts();
    }
    const auto shown = platformTexts();
    ASSERT_EQ(shown.size(), english.size()) << *language;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (english[i].empty())
            continue; // a line that is empty until it has something to say
        EXPECT_FALSE(shown[i].empty()) << *language << " / platform / \"" << english[i] << "\": blank";
        if (*language != "en") {
            EXPECT_NE(shown[i], english[i]) << *language << " / platform: left in English";
        }
    }

    // The link page, and the same page once the link did not open: the reason shows under
    // its button, as the desktop gives it when no xdg-open is installed; then each other
    // reason in that line in turn.
    std::shared_ptr<SFSafariViewController> page;
    presentAndCheck(
        "link page", [&] { root->present(page = SFSafariViewController::create(*URL::string(pageAddress)), true); },
        [&] {
            {
                ScopedProblemLog problems;
                ScopedEnvironmentVariable path("PATH", "/nonexistent");
                const auto recording = URLOpener::shared();
                URLOpener::setShared(std::make_shared<XdgURLOpener>("xdg-open"));
                page->openButton()->sendActions(UIControl::Event::touchUpInside);
                URLOpener::setShared(recording);
            }
            ui.advance(0.5);
            ASSERT_FALSE(page->failureLabel()->isHidden()) << *language << ": the link page does not say why";
            row.check("link page, did not open");
            for (const auto& reason : failureReasons()) {
                page->failureLabel()->setText(reason);
                page->view()->setNeedsLayout();
                ui.window().layoutIfNeeded();
                row.checkLabel("link page, did not open", *page->failureLabel());
            }
        });
    // The mail page (it hands its link to the tests' recording opener).
    presentAndCheck("mail page", [&] {
        auto mail = MFMailComposeViewController::create();
        mail->setToRecipients({ "support@riddles.example.org" });
        root->present(mail, true);
    });

    auto settings = SettingsScene::create();
    ui.window().setRootViewController(settings);
    ui.advance(1);
    row.check("settings");
    // A link row that did not open says why on the list: each reason in turn.
    for (const auto& reason : failureReasons()) {
        settings->settingsViewController()->showNotice(reason);
        ui.window().layoutIfNeeded();
        row.checkLabel("settings, link did not open", *settings->settingsViewController()->noticeLabel());
    }

    // For the sheet: the bar's top, the popups' cards, the platform's pages and the list's
    // rows (the screens in the order checked: bar, win, no hints, skip, link page, link
    // page that did not open, mail page, settings).
    const int scale = static_cast<int>(ui.screen().profile().scale);
    const auto& screens = row.screens();
    ASSERT_EQ(screens.size(), 8u);
    std::vector<CGImage> pictures { halvedBand(screens.front(), 0, 130 * scale) };
    for (std::size_t i = 1; i < 4; ++i)
        pictures.push_back(halvedBand(screens[i], 140 * scale, 520 * scale));
    for (std::size_t i = 4; i < 8; ++i)
        pictures.push_back(halvedBand(screens[i], 0, 520 * scale));
    ASSERT_TRUE(writeSnapshot(sideBySide(pictures, 8), rowFileName(*language)));
}

TEST(LabelsInEveryLanguageTest, EveryLabelShowsItsWholeText)
{
    if (ProcessEnvironment::contains(childLanguageVariable))
        GTEST_SKIP() << "a child draws its own language only";
    const auto previousLanguage = ProcessEnvironment::value("LANGUAGE");
    std::vector<CGImage> rows;
    for (const auto& language : languages) {
        std::filesystem::remove(snapshotPath(rowFileName(language)));
        setenv("LANGUAGE", language.c_str(), 1);
        setenv(childLanguageVariable, language.c_str(), 1);
        const auto status = Process::run(
            { Process::executablePath(), "--gtest_filter=LabelsInEveryLanguageTest.OneLanguage", "--gtest_brief=1" });
        unsetenv(childLanguageVariable);
        EXPECT_EQ(status, 0) << language << ": its labels failed (the child's failures above name the screen and key)";
        if (auto image = CGImage::fromPNGFile(snapshotPath(rowFileName(language))))
            rows.push_back(*image);
        else
            ADD_FAILURE() << language << ": no row drawn";
    }
    if (previousLanguage)
        setenv("LANGUAGE", previousLanguage->c_str(), 1);
    else
        unsetenv("LANGUAGE");
    ASSERT_TRUE(writeSnapshot(stacked(rows, 12), "labels_by_language.png"));
}
