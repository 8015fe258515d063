// The settings screen as the gallery shows it: its rows, its switches and its links, driven
// by taps on a headless phone screen, with the outside world recorded (analytics, haptics,
// links handed to the URL opener, the soft assertion).

#include "Sources/Scenes/Settings/SettingsScene.hpp"

#include "Sources/Catalogue/Assets/ImageAsset.hpp"
#include "Sources/Scenes/Settings/View/ExpandCollectionViewCell.hpp"
#include "Sources/Scenes/Settings/View/SwitchCollectionViewCell.hpp"
#include "Sources/Services/AppWorld/AppWorld.hpp"
#include "UtilsCore/Sources/Interface/NavigationBar/NavigationBarButtonItem.hpp"
#include "UtilsCore/Sources/Interface/NavigationBar/NavigationBarLabelItem.hpp"
#include "platform/system/MFMailComposeViewController.hpp"
#include "platform/system/SFSafariViewController.hpp"
#include "platform/ui/controllers/UIAlertController.hpp"
#include "platform/ui/controls/UIButton.hpp"
#include "tests/Scenes/SceneServices.hpp"
#include "tests/support/HeadlessUI.hpp"
#include "tests/support/RecordingErrorTracker.hpp"
#include "tests/support/ScopedURLOpener.hpp"
#include "tests/support/Snapshots.hpp"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Counts how often the scene reports that it has closed. The fixture keeps its own shared pointer
// to it, so a test can read the count after the tap.
struct ClosingRecorder final : SettingsSceneDelegate {
    void settingsSceneDidClose(SettingsScene&) override { ++closes; }
    int closes = 0;
};

// Puts a fresh settings scene in the window for each test. The helpers go from a SettingsCell to
// its row and from there to a touch on the screen, so a test exercises the same path as a finger,
// and results are read from the recorders and the shared settings.
class SettingsSceneTest : public ::testing::Test {
protected:
    SettingsSceneTest()
    {
        // The delegate is set before the scene goes into the window, so no closing could be
        // missed. The advance gives the list time to lay out, because the tests look up its cells
        // straight away.
        scene->setDelegate(delegate);
        ui.window().setRootViewController(scene);
        ui.advance(1);
    }
    // The mail query is static and would outlive the test that set it. An empty one is put back so
    // that an answer given here does not reach later tests.
    ~SettingsSceneTest() override { MFMailComposeViewController::setMailHandlerQuery({}); }

    UICollectionView& list() const { return *scene->settingsViewController()->collectionView(); }
    // Null when the list has no cell at that index or the cell is of another type. Most callers
    // dereference the result unchecked, so the row they ask for has to exist.
    std::shared_ptr<IconCollectionViewCell> row(int index) const
    {
        return std::dynamic_pointer_cast<IconCollectionViewCell>(list().cellForItem(IndexPath::forItem(index, 0)));
    }
    // A cell's place in the display order is its item index in the single section used here:
    // consent is ninth in that order, so it gives 8. A cell missing from the order would give the
    // order's size, one past the last row.
    std::shared_ptr<IconCollectionViewCell> row(SettingsCell cell) const
    {
        const auto& order = settingsDisplayOrder();
        return row(static_cast<int>(std::find(order.begin(), order.end(), cell) - order.begin()));
    }
    // Converting to a null view gives window coordinates, and the touch lands at the centre of the
    // view. It goes through the screen, not to the view itself, so whatever lies on top there
    // receives it. The second that follows lets presentations and dismissals finish before the
    // test looks.
    void tap(const UIView& view)
    {
        const auto frame = view.convertRectTo(view.bounds(), nullptr);
        ui.screen().tap({ frame.midX(), frame.midY() });
        ui.advance(1);
    }
    // A tap on the row's title, away from its switch.
    void tapRow(SettingsCell cell) { tap(*row(cell)->titleLabel()); }
    // The cast is unchecked, so this is for the four switch rows: music, fx, vibration and
    // autocheck.
    void tapSwitch(SettingsCell cell) { tap(*std::static_pointer_cast<SwitchCollectionViewCell>(row(cell))->switcher()); }
    std::shared_ptr<UIViewController> presented() const { return scene->presentedViewController(); }

    // Members are built in this order and destroyed in reverse. The services come first so that
    // the recorders and the fresh sound settings are in place when the scene is created, and the
    // player's settings are put back after the scene pointer and the headless UI are released.
    SceneServices services;
    HeadlessUI ui;
    ScopedURLOpener opener;
    ScopedErrorTracker errors;
    std::shared_ptr<SettingsScene> scene = SettingsScene::create();
    std::shared_ptr<ClosingRecorder> delegate = std::make_shared<ClosingRecorder>();
};

} // namespace

TEST_F(SettingsSceneTest, TenRowsInDisplayOrderWithTheStoredSwitches)
{
    struct Row {
        SettingsCell cell;
        const char* title;
        const char* icon;
        std::optional<bool> isOn;  // none: a link row
    };
    // The expected switch states follow from SceneServices: all three sound kinds are stored as
    // on, and no automatic-check choice is stored, so that row shows its fallback.
    const std::vector<Row> rows {
        { SettingsCell::music, "Music", "settings_music_icon", true },
        { SettingsCell::fx, "Sounds", "settings_sound_icon", true },
        { SettingsCell::vibration, "Vibration", "settings_music_icon", true },  // the music icon, as drawn for it
        { SettingsCell::autocheck, "Check answers automatically", "settings_check_icon", true },  // the remote default
        { SettingsCell::rateApp, "Rate the game", "settings_rate_icon", std::nullopt },
        { SettingsCell::instagram, "Instagram", "settings_insta_icon", std::nullopt },
        { SettingsCell::eula, "Terms of Use", "settings_terms_icon", std::nullopt },
        { SettingsCell::privacy, "Privacy Policy", "settings_privacy_icon", std::nullopt },
        { SettingsCell::consent, "Data sharing", "settings_consent_icon", std::nullopt },
        { SettingsCell::support, "Support", "settings_support_icon", std::nullopt },
    };
    // A fatal check, because the loop below indexes the display order and the list by the size of
    // this table.
    ASSERT_EQ(list().numberOfItems(0), static_cast<int>(rows.size()));
    for (std::size_t index = 0; index < rows.size(); ++index) {
        SCOPED_TRACE(std::string(rawValue(rows[index].cell)));
        EXPECT_EQ(settingsDisplayOrder()[index], rows[index].cell);
        auto cell = row(static_cast<int>(index));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->title(), rows[index].title);
        EXPECT_EQ(cell->icon(), ImageAsset { rows[index].icon }.image());
        auto switchRow = std::dynamic_pointer_cast<SwitchCollectionViewCell>(cell);
        // The two checks together make a row exactly one of two kinds: a switch cell when the
        // table gives a state, an expand cell when it gives none.
        EXPECT_EQ(switchRow != nullptr, rows[index].isOn.has_value());
        EXPECT_EQ(std::dynamic_pointer_cast<ExpandCollectionViewCell>(cell) != nullptr, !rows[index].isOn.has_value());
        // The expectations above do not stop the test, so a row of the wrong kind still gets here
        // and must not be dereferenced.
        if (switchRow && rows[index].isOn) {
            EXPECT_EQ(switchRow->switcher()->isOn(), *rows[index].isOn);
        }
        // 44 points high across the whole width, the first 75 points below the top.
        EXPECT_EQ(cell->frame().height(), 44);
        EXPECT_EQ(cell->frame().width(), 390);
    }
    EXPECT_EQ(row(0)->convertRectTo(row(0)->bounds(), nullptr).minY(), 75);
    // Declared order differs from the screen's: privacy is declared before eula.
    EXPECT_EQ(allCases<SettingsCell>()[6], SettingsCell::privacy);
    // The hash goes by the cell's raw name, so it equals the hash of the same text.
    EXPECT_EQ(std::hash<SettingsCell> {}(SettingsCell::eula), std::hash<std::string_view> {}("eula"));

    auto title = std::dynamic_pointer_cast<NavigationBarLabelItem>(scene->settingsViewController()->navigationBar()->titleItem());
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->label()->text(), "Settings");
    // The whole list is compared, so opening the screen sends this one event and building the rows
    // sends nothing.
    EXPECT_EQ(services.events(), (std::vector<std::string> { "Settings_Opened {}" }));
    // The picture is only written out; the check is that writing succeeds, not that it matches an
    // earlier one.
    EXPECT_TRUE(writeSnapshot(*ui.screen().snapshot(), "settings.png"));
}

TEST_F(SettingsSceneTest, ASwitchSendsItsEventThenStoresAndTheListFollowsTheStore)
{
    auto& settings = AppWorld::shared().settings;
    // The stored set starts as fx, music and vibration. Switching music off leaves fx and
    // vibration; switching vibration off and music on again leaves fx and music.
    tapSwitch(SettingsCell::music);
    EXPECT_EQ(services.events().back(), "Settings_Switch_Toggled {Name=music, State=Off}");
    EXPECT_EQ(settings.app->sounds.value(), (std::set<SoundType> { SoundType::fx, SoundType::vibration }));
    tapSwitch(SettingsCell::vibration);
    tapSwitch(SettingsCell::music);
    EXPECT_EQ(services.events().back(), "Settings_Switch_Toggled {Name=music, State=On}");
    EXPECT_EQ(settings.app->sounds.value(), (std::set<SoundType> { SoundType::fx, SoundType::music }));

    // The automatic check: the remote value until the player chooses, the choice after.
    EXPECT_EQ(settings.app->autocheckAnswer.value(), std::nullopt);
    tapSwitch(SettingsCell::autocheck);
    EXPECT_EQ(services.events().back(), "Settings_Switch_Toggled {Name=autocheck, State=Off}");
    // The first tap inverts the state on show, which was on, so the stored value goes from no
    // choice to an explicit false.
    EXPECT_EQ(settings.app->autocheckAnswer.value(), false);
    // A new view model picks up the stored choice without help from the screen. A link row has no
    // state, which differs from being off.
    EXPECT_EQ(SettingsCellViewModel(SettingsCell::autocheck).isOn(), false);
    EXPECT_EQ(SettingsCellViewModel(SettingsCell::rateApp).isOn(), std::nullopt);

    // A tap on a switch row's body does nothing: no event, no feedback.
    const auto events = services.events().size();
    // The switch taps above may have left haptics behind. Clearing them makes the empty check
    // below speak for this tap alone.
    services.sounds->haptics.clear();
    tapRow(SettingsCell::fx);
    EXPECT_EQ(services.events().size(), events);
    EXPECT_TRUE(services.sounds->haptics.empty());
    EXPECT_EQ(presented(), nullptr);
}

TEST_F(SettingsSceneTest, EachLinkStartsItsActionThenGivesFeedbackAndItsEvent)
{
    // With a mail program reported, the support row takes the composer path; the other answer is
    // covered by the Oops test.
    MFMailComposeViewController::setMailHandlerQuery([] { return true; });
    struct Link {
        SettingsCell cell;
        const char* opened;  // what reached the URL opener, or ""
        const char* shown;   // what the scene presents and leaves on screen: "browser …", "alert" or ""
    };
    const std::vector<Link> links {
        { SettingsCell::rateApp, "https://store.example.org/review?id=100000001", "" },
        // The social app's scheme never opens on the desktop: its web page does.
        { SettingsCell::instagram, "https://social.example.org/tovrin_zelkza", "" },
        { SettingsCell::eula, "", "browser https://riddles.example.org/tos/" },
        { SettingsCell::privacy, "", "browser https://riddles.example.org/pp/" },
        { SettingsCell::consent, "", "alert" },
        // The composer hands the mailto link to the mail program and leaves by itself.
        { SettingsCell::support, "mailto:support@riddles.example.org", "" },
    };
    // Each pass must end with nothing presented, or the next tap would land on the leftover screen
    // instead of a row.
    for (const auto& link : links) {
        SCOPED_TRACE(std::string(rawValue(link.cell)));
        const auto openedBefore = opener->opened().size();
        services.sounds->haptics.clear();
        // The touch is sent by hand because tap() lets a whole second pass, and what is presented
        // is read here after only 0.05.
        const auto frame = row(link.cell)->convertRectTo(row(link.cell)->bounds(), nullptr);
        ui.screen().tap({ frame.midX(), frame.midY() });
        ui.advance(0.05);
        std::string shown;
        if (auto browser = std::dynamic_pointer_cast<SFSafariViewController>(presented())) {
            shown = "browser " + browser->url().absoluteString();
            EXPECT_EQ(browser->preferredControlTintColor(), UIColor::black());
            EXPECT_EQ(browser->delegate(), nullptr);
        } else if (std::dynamic_pointer_cast<UIAlertController>(presented())) {
            shown = "alert";
        } else if (presented()) {
            // Matches no expected value in the table, so an unforeseen screen fails the comparison
            // below.
            shown = "other";
        }
        ui.advance(1);
        const auto event = "Settings_Cell_Pressed {Cell=" + std::string(rawValue(link.cell)) + "}";
        EXPECT_EQ(services.count(event), 1u);
        // The tap feedback: a light impact with the click.
        EXPECT_EQ(services.sounds->haptics,
            (std::vector<Haptic::Event> { Haptic::Impact { Haptic::ImpactStyle::light } }));
        // The alert's first button is Cancel, so leaving it this way does not opt the player out.
        if (auto browser = std::dynamic_pointer_cast<SFSafariViewController>(presented()))
            browser->done();
        else if (auto alert = std::dynamic_pointer_cast<UIAlertController>(presented()))
            tap(*alert->actionButtons().at(0));  // cancel
        ui.advance(1);
        // The opener's list grows over the whole loop. By the eula row it holds two links, and
        // without the count taken earlier the Instagram page would be mistaken for the one eula
        // opened.
        const std::string opened = opener->opened().size() > openedBefore ? opener->opened().back().absoluteString() : "";
        EXPECT_EQ(opened, link.opened);
        EXPECT_EQ(shown, link.shown);
        EXPECT_EQ(presented(), nullptr);  // back to the list, with no alert
    }
    EXPECT_EQ(AppWorld::shared().consent.getStatus(), ConsentStatus::disagreed);  // cancelled: nothing stored
    // A missing redirect address would have raised the soft assertion, so zero means every row had
    // one.
    EXPECT_EQ(errors->count(), 0u);
}

TEST_F(SettingsSceneTest, OptingOutStoresDisagreedAfterTheEvent)
{
    auto& consent = AppWorld::shared().consent;
    // Starts from agreed so that the change to disagreed can be seen.
    consent.setStatus(ConsentStatus::agreed);
    tapRow(SettingsCell::consent);
    auto alert = std::dynamic_pointer_cast<UIAlertController>(presented());
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "Data sharing");
    ASSERT_EQ(alert->actions().size(), 2u);
    EXPECT_EQ(alert->actions()[0]->title(), "Cancel");
    EXPECT_EQ(alert->actions()[1]->title(), "Opt out");
    EXPECT_EQ(alert->preferredAction(), alert->actions()[1]);
    EXPECT_EQ(services.count("Settings_Cell_Pressed {Cell=consent}"), 1u);  // before the answer
    // Showing the alert stores nothing; the status changes with the second button below.
    EXPECT_EQ(consent.getStatus(), ConsentStatus::agreed);
    tap(*alert->actionButtons()[1]);
    EXPECT_EQ(consent.getStatus(), ConsentStatus::disagreed);
}

TEST_F(SettingsSceneTest, WithoutAMailProgramSupportShowsTheOopsAlertAndStillSendsItsEvent)
{
    MFMailComposeViewController::setMailHandlerQuery([] { return false; });
    tapRow(SettingsCell::support);
    auto alert = std::dynamic_pointer_cast<UIAlertController>(presented());
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "Oops!");
    EXPECT_EQ(alert->actions().size(), 1u);
    // No mailto link is handed over, unlike the same row when a mail program exists.
    EXPECT_TRUE(opener->opened().empty());
    EXPECT_EQ(services.count("Settings_Cell_Pressed {Cell=support}"), 1u);
}

TEST_F(SettingsSceneTest, AnAbsentRedirectIsReportedAndOpensNothing)
{
    // Calls the scene directly, since the rows themselves supply an address. A missing address is
    // reported as an error, while a present one that cannot be opened is not, which is why the
    // count stays at one.
    scene->openRedirect(std::nullopt);
    EXPECT_EQ(errors->domains(), (std::vector<std::string> { "[Assertion]: Invalid Settings Redirect Url" }));
    scene->openRedirect(URL::string("instagram://user?username=x"));  // not openable here: nothing
    EXPECT_TRUE(opener->opened().empty());
    EXPECT_EQ(errors->count(), 1u);
}

TEST_F(SettingsSceneTest, AReviewPageThatDoesNotOpenSaysWhyInOneLineUntilTheNextTap)
{
    const auto& notice = scene->settingsViewController()->noticeLabel();
    struct Case {
        const char* what;
        std::optional<URL> page;
        std::optional<std::string> failure;  // what the desktop answers for a link it was given
        std::optional<std::string> shown;
    };
    const std::vector<Case> cases {
        { "it opens", URL::string("https://store.example.org/review?id=1"), std::nullopt, std::nullopt },
        { "no browser", URL::string("https://store.example.org/review?id=1"), "No web browser is set up on this computer.",
            "No web browser is set up on this computer." },
        { "a phone-only address", URL::string("itms-apps://store.example.org/review?id=1"), std::nullopt,
            URLOpener::unopenableReason() },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        // Set on every pass, also when there is no failure, so the missing browser of the second
        // case does not carry over to the third.
        opener->failWith(test.failure);
        scene->openRedirect(test.page);
        ui.advance(1);
        EXPECT_EQ(!notice->isHidden(), test.shown.has_value());
        if (test.shown) {
            EXPECT_EQ(notice->text(), test.shown);
            // The message may wrap onto a second line.
            EXPECT_EQ(notice->numberOfLines(), 2);
            // On the screen, below the rows, inside the window.
            const auto frame = notice->convertRectTo(notice->bounds(), nullptr);
            EXPECT_GT(frame.height(), 0);
            EXPECT_LE(frame.maxY(), ui.window().bounds().maxY());
            // Support is the last row in display order, so its lower edge is the end of the list.
            EXPECT_GE(frame.minY(), row(SettingsCell::support)->convertRectTo(row(SettingsCell::support)->bounds(), nullptr).maxY());
            if (test.failure) {
                EXPECT_TRUE(writeSnapshot(*ui.screen().snapshot(), "settings-link-did-not-open.png"));
            }
        }
        tapRow(SettingsCell::consent);  // another row: the line goes
        EXPECT_TRUE(notice->isHidden());
        // Closes the consent alert without pressing either button, leaving the list uncovered for
        // the next case.
        scene->dismiss(false);
        ui.advance(1);
    }
}

TEST_F(SettingsSceneTest, EachLinkRowThatDoesNotOpenSaysWhyOnTheSameLine)
{
    const auto& notice = scene->settingsViewController()->noticeLabel();
    const std::string noBrowser = "No web browser is set up on this computer.";
    opener->failWith(noBrowser);
    for (const SettingsCell cell : { SettingsCell::rateApp, SettingsCell::instagram }) {
        SCOPED_TRACE(std::string(rawValue(cell)));
        // On the second pass the notice from the rate row is still up. Clearing it first proves
        // that the text read below was set by the Instagram row.
        tapRow(SettingsCell::consent);  // another row first: the line goes
        scene->dismiss(false);
        ui.advance(1);
        ASSERT_TRUE(notice->isHidden());
        tapRow(cell);
        EXPECT_FALSE(notice->isHidden());
        EXPECT_EQ(notice->text(), noBrowser);
    }
    EXPECT_EQ(opener->opened().size(), 2u);  // both were handed over, and both failed
}

TEST_F(SettingsSceneTest, TheBackButtonClosesThroughTheDelegate)
{
    // The settings controller is alone on the navigator's stack, so there is no earlier screen to
    // go back to and the closing is left to the delegate.
    EXPECT_EQ(scene->navigator()->viewControllers(),
        (std::vector<std::shared_ptr<UIViewController>> { scene->settingsViewController() }));
    EXPECT_EQ(scene->rootViewController(), scene->navigator());
    auto back = std::dynamic_pointer_cast<NavigationBarButtonItem>(scene->settingsViewController()->navigationBar()->leftItem());
    ASSERT_NE(back, nullptr);
    services.sounds->haptics.clear();
    tap(*back->button());
    EXPECT_EQ(delegate->closes, 1);
    EXPECT_EQ(services.sounds->haptics.size(), 1u);  // the button's tap feedback
    // Closing does not send the opening event a second time.
    EXPECT_EQ(services.count("Settings_Opened {}"), 1u);
}
