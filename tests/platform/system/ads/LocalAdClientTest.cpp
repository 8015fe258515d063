/*
 * Drives the local ad client on a headless screen in virtual time and compares what it reports
 * with exact lists of events. The fixture brings the shared application to its active state,
 * installs a root controller and gives the client a recording receiver; a test then calls start(),
 * advances the loop, and empties the record before its next step. Because whole lists are
 * compared, an event too many fails as surely as a missing one. Pictures of several states are
 * saved as PNG files along the way. The tests of the simulation file at the end make their own
 * clients and need no screen.
 */
#include "platform/system/ads/LocalAdBannerView.hpp"
#include "platform/system/ads/LocalAdClient.hpp"
#include "platform/system/ads/LocalAdViewController.hpp"
#include "platform/ui/app/UIApplication.hpp"
#include "platform/ui/controls/UIButton.hpp"
#include "platform/ui/controls/UIImageView.hpp"
#include "platform/ui/core/UIWindow.hpp"
#include "tests/support/HeadlessUI.hpp"
#include "tests/support/TemporaryDirectory.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using platform::AdMediationType;
using platform::LocalAdScript;

// Forty-eight characters, long enough not to turn up in a log line by chance: the log test
// searches the captured output for the whole of it.
const std::string appKey = "0123456789abcdef0123456789abcdef0123456789abcdef";
constexpr int allTypes = AdMediationType::interstitial | AdMediationType::banner | AdMediationType::rewardedVideo;

// LOCAL_ADS_SNAPSHOTS is a macro the build must define as a path. Creating a folder that already
// exists is no error, so each test that saves a picture can call this without caring which runs
// first.
std::filesystem::path snapshotFolder()
{
    std::filesystem::path folder = LOCAL_ADS_SNAPSHOTS;
    std::filesystem::create_directories(folder);
    return folder;
}

// Hears every event of the client, in order.
class RecordingReceiver : public platform::AdMediationInterstitialReceiver,
                          public platform::AdMediationRewardedVideoReceiver,
                          public platform::AdMediationBannerReceiver {
public:
    // Grows until take() empties it. Interstitial, video and banner events share the one list, so
    // their order relative to each other is checked too.
    std::vector<std::string> heard;
    // The suffix makes the flag part of the comparison: a test expecting plain "interstitial
    // loaded" fails if the client reports a precached ad. The video and banner versions drop the
    // flag.
    void interstitialDidLoad(bool precached) override { heard.push_back(std::string("interstitial loaded") + (precached ? " precached" : "")); }
    void interstitialDidFailToLoad() override { heard.push_back("interstitial failed to load"); }
    void interstitialWillPresent() override { heard.push_back("interstitial will present"); }
    void interstitialDidDismiss() override { heard.push_back("interstitial dismissed"); }
    void interstitialDidClick() override { heard.push_back("interstitial tapped"); }
    void rewardedVideoDidLoad(bool) override { heard.push_back("video loaded"); }
    void rewardedVideoDidFailToLoad() override { heard.push_back("video failed to load"); }
    void rewardedVideoDidFailToPresent(const platform::Error&) override { heard.push_back("video failed to present"); }
    void rewardedVideoDidPresent() override { heard.push_back("video presented"); }
    // "video will dismiss" alone therefore means closed before the end, and ", watched" is what
    // tells the two endings apart.
    void rewardedVideoWillDismiss(bool fullyWatched) override { heard.push_back(std::string("video will dismiss") + (fullyWatched ? ", watched" : "")); }
    void rewardedVideoDidFinish(double, const std::string&) override { heard.push_back("video finished"); }
    void rewardedVideoDidClick() override { heard.push_back("video tapped"); }
    void bannerDidLoad(bool) override { heard.push_back("banner loaded"); }
    void bannerDidFailToLoad(const platform::Error& error) override { heard.push_back("banner failed: " + error.localizedDescription()); }

    // Hands over the events and leaves the list empty, so the next comparison covers just what
    // happened since this call.
    std::vector<std::string> take() { return std::exchange(heard, {}); }
};

// The destructor's body runs before the members are destroyed, so the application is reset while
// the screen, the controller and the client still exist.
class LocalAdClientTest : public testing::Test {
protected:
    // The application object is shared by the whole process, so it is reset first in case an
    // earlier test left state in it. The client gets receivers for interstitials and videos here;
    // a banner's receiver is set on its view instead.
    LocalAdClientTest()
    {
        auto& application = platform::UIApplication::shared();
        application.resetForTesting();
        application.finishLaunching();
        application.becomeActive();
        root->view()->setBackgroundColor(platform::UIColor::white());
        ui.window().setRootViewController(root);
        ui.loop().runUntilIdle();
        client->setInterstitialReceiver(receiver);
        client->setRewardedVideoReceiver(receiver);
    }
    ~LocalAdClientTest() override { platform::UIApplication::shared().resetForTesting(); }

    // Autocaching is turned off for all types and then on for those in the mask, so the result
    // does not depend on the client's defaults. With the default mask of 0 the second call names
    // no type, and a test must ask for its loads with cache(). Both calls come before
    // initialize(), which may begin loading.
    void start(int autocache = 0, bool consent = true)
    {
        client->setAutocache(false, allTypes);
        client->setAutocache(true, autocache);
        client->initialize(appKey, allTypes, consent);
    }

    // Taps the centre of a view on the headless screen.
    void tap(const platform::UIView& view)
    {
        const auto frame = view.convertRectTo(view.bounds(), nullptr);
        ui.screen().tap({ frame.midX(), frame.midY() });
    }

    // Declared first, so it is built before the controller and client below and destroyed after
    // them.
    HeadlessUI ui;
    std::shared_ptr<platform::UIViewController> root = platform::UIViewController::create();
    // Made with create() and not live(): in a development build live() reads the simulation file
    // from the configuration folder, and a developer's own settings would change the results.
    std::shared_ptr<platform::LocalAdClient> client = platform::LocalAdClient::create();
    std::shared_ptr<RecordingReceiver> receiver = std::make_shared<RecordingReceiver>();
};

TEST_F(LocalAdClientTest, EveryHouseAdPictureLoads)
{
    // A contact sheet of the pictures, for a person to look at.
    auto sheet = platform::UIView::create(platform::CGRect::fromXYWH(0, 0, 390, 844));
    sheet->setBackgroundColor(platform::UIColor::white());
    // Each picture is 120 wide with a gap of 7, so the three start at 5, 132 and 259 and end at
    // 379, inside the sheet's 390. They reach down to 189, which is why the second group starts at
    // 200.
    double x = 5;
    for (const char* name : { "interstitial_pencil", "interstitial_tick", "rewarded_hint" }) {
        auto picture = platform::localAdImage(name);
        ASSERT_TRUE(picture) << name;
        EXPECT_FALSE(picture->isEmpty());
        auto view = platform::UIImageView::create(platform::CGRect::fromXYWH(x, 5, 120, 184));
        view->setContentMode(platform::UIViewContentMode::scaleAspectFit);
        view->setImage(picture);
        sheet->addSubview(view);
        x += 127;
    }
    // These are shown at their own size, so each step down is the picture's height plus a gap of
    // 10.
    double y = 200;
    for (const char* name : { "banner_doodles", "banner_crayons", "close" }) {
        auto picture = platform::localAdImage(name);
        ASSERT_TRUE(picture) << name;
        auto view = platform::UIImageView::create(platform::CGRect::fromXYWH(5, y, picture->size().width, picture->size().height));
        view->setImage(picture);
        sheet->addSubview(view);
        y += picture->size().height + 10;
    }
    // An unknown name gives a null picture, not a placeholder, so the checks above would notice a
    // missing file.
    EXPECT_FALSE(platform::localAdImage("no_such_picture"));
    ui.window().addSubview(sheet);
    EXPECT_TRUE(ui.screen().savePNG(snapshotFolder() / "house_ads.png", sheet.get()));
}

TEST_F(LocalAdClientTest, InterstitialRunsInARealClientsOrderAndIsCachedAgain)
{
    start(AdMediationType::interstitial);
    EXPECT_TRUE(client->isInitialized(allTypes));
    // Initializing starts the load but does not finish it: the ad arrives after the script's load
    // delay, which by default must be under the second advanced next.
    EXPECT_FALSE(client->isReadyForShow(AdMediationType::interstitial));
    ui.advance(1.0);
    EXPECT_EQ(receiver->take(), std::vector<std::string> { "interstitial loaded" });
    ASSERT_TRUE(client->canShow(AdMediationType::interstitial, "level_finished"));

    ASSERT_TRUE(client->show(AdMediationType::interstitial, "level_finished", root));
    // Heard before the loop has turned, so the event comes from inside show(). The loop then runs
    // so that the presentation is in place before the ad is inspected.
    EXPECT_EQ(receiver->take(), std::vector<std::string> { "interstitial will present" });
    ui.loop().runUntilIdle();
    auto ad = client->presentedAd();
    ASSERT_TRUE(ad);
    EXPECT_EQ(root->presentedViewController(), ad);
    EXPECT_FALSE(client->canShow(AdMediationType::rewardedVideo, "hints")); // one ad at a time
    EXPECT_TRUE(ad->closeButton()->isHidden()); // counting down
    EXPECT_TRUE(ui.screen().savePNG(snapshotFolder() / "interstitial.png"));

    // A tap on the picture counts during the countdown as well. It is reported to the receiver and
    // recorded with its placement, and it does not close the ad, as the later steps still use it.
    tap(*ad->pictureView());
    EXPECT_EQ(receiver->take(), std::vector<std::string> { "interstitial tapped" });
    EXPECT_EQ(client->taps(), (std::vector<platform::LocalAdClient::Tap> { { AdMediationType::interstitial, "level_finished" } }));

    // The countdown is measured in virtual time, so advancing by the client's own constant is
    // enough and the test follows if that constant changes.
    ui.advance(platform::LocalAdClient::interstitialCloseDelay);
    EXPECT_FALSE(ad->closeButton()->isHidden());
    tap(*ad->closeButton());
    ui.loop().runUntilIdle();
    EXPECT_EQ(receiver->take(), std::vector<std::string> { "interstitial dismissed" });
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_EQ(client->presentedAd(), nullptr);

    ui.advance(1.0); // autocaching loads the next one
    EXPECT_EQ(receiver->take(), std::vector<std::string> { "interstitial loaded" });
}

// The same video is played twice, once to its end and once closed halfway. Autocaching is off, so
// each round asks for its own load.
TEST_F(LocalAdClientTest, RewardedVideoFinishesAfterItsLengthOrEndsUnwatchedWhenClosedEarly)
{
    start();
    client->setScript(AdMediationType::rewardedVideo, LocalAdScript { .videoLength = 5 });
    for (bool watchToTheEnd : { true, false }) {
        SCOPED_TRACE(watchToTheEnd ? "watched" : "closed early");
        client->cache(AdMediationType::rewardedVideo);
        ui.advance(1.0);
        ASSERT_EQ(receiver->take(), std::vector<std::string> { "video loaded" });
        ASSERT_TRUE(client->show(AdMediationType::rewardedVideo, "hints", root));
        ui.loop().runUntilIdle();
        auto ad = client->presentedAd();
        ASSERT_TRUE(ad);
        // Unlike the interstitial's, this close button is there from the start: leaving early is
        // allowed and costs the "finished" event.
        EXPECT_FALSE(ad->closeButton()->isHidden());
        ui.advance(2.5);
        // 2.5 of 5 seconds is a progress of 0.5; the tolerance of 0.05 allows a quarter of a
        // second either way.
        EXPECT_NEAR(ad->progress(), 0.5, 0.05);
        if (watchToTheEnd) {
            EXPECT_TRUE(ui.screen().savePNG(snapshotFolder() / "rewarded_video.png"));
            // 2.5 + 2.6 = 5.1 seconds, just past the length of 5. The ad then stays up, finished,
            // until its close button is tapped.
            ui.advance(2.6);
            EXPECT_TRUE(ad->isFinished());
        }
        tap(*ad->closeButton());
        ui.loop().runUntilIdle();
        EXPECT_EQ(root->presentedViewController(), nullptr);
        if (watchToTheEnd)
            EXPECT_EQ(receiver->take(), (std::vector<std::string> { "video presented", "video finished", "video will dismiss, watched" }));
        else
            EXPECT_EQ(receiver->take(), (std::vector<std::string> { "video presented", "video will dismiss" }));
    }
}

// Each case sets a script, loads, asks whether the ad can be shown, and tries to show it. No case
// succeeds in showing; they differ in where it stops and what the receiver hears.
TEST_F(LocalAdClientTest, ScriptsDecideLoadsAndShows)
{
    struct Case {
        const char* name;
        int type;
        LocalAdScript script;
        std::vector<std::string> afterLoad;
        // Can be true although show() fails: a presentation failure comes to light in the attempt
        // itself, whereas a refusal is known beforehand.
        bool canShow;
        std::vector<std::string> afterShow;
    };
    const std::vector<Case> cases {
        { "no fill", AdMediationType::interstitial, { .load = LocalAdScript::Load::noFill }, { "interstitial failed to load" }, false, {} },
        { "load failure", AdMediationType::rewardedVideo, { .load = LocalAdScript::Load::failure }, { "video failed to load" }, false, {} },
        { "can-show refusal", AdMediationType::interstitial, { .refusesShow = true }, { "interstitial loaded" }, false, {} },
        { "present failure", AdMediationType::rewardedVideo, { .presentFails = true }, { "video loaded" }, true, { "video failed to present" } },
        // An interstitial has no present-failure event: the caller's time limit ends it.
        { "interstitial present failure", AdMediationType::interstitial, { .presentFails = true }, { "interstitial loaded" }, true, {} },
    };
    start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        client->setScript(c.type, c.script);
        client->cache(c.type);
        // Brackets the moment the load ends: nothing 0.01 seconds before the delay, the outcome
        // 0.01 seconds after it.
        ui.advance(c.script.loadDelay - 0.01);
        EXPECT_TRUE(receiver->heard.empty());
        ui.advance(0.02);
        EXPECT_EQ(receiver->take(), c.afterLoad);
        EXPECT_EQ(client->canShow(c.type, "p"), c.canShow);
        EXPECT_FALSE(client->show(c.type, "p", root));
        EXPECT_EQ(receiver->take(), c.afterShow);
        EXPECT_EQ(root->presentedViewController(), nullptr);
        // The cases share one client and repeat ad types, so both script and loaded ad must go.
        // Otherwise the interstitial left by the refusal case would still be loaded when the last
        // case asks for one. Autocaching is off, so giving consent back starts no load.
        client->setScript(c.type, {});
        client->updateConsent(false); // forget what is loaded
        client->updateConsent(true);
    }

    // A long delay: the load ends when the script says, however long.
    client->setScript(AdMediationType::interstitial, { .loadDelay = 12 });
    client->cache(AdMediationType::interstitial);
    // 11.9 seconds is still short of the 12; the next 0.2 bring it to 12.1.
    ui.advance(11.9);
    EXPECT_TRUE(receiver->heard.empty());
    ui.advance(0.2);
    EXPECT_EQ(receiver->take(), std::vector<std::string> { "interstitial loaded" });
}

// Goes through three states with one client: no consent, consent given and withdrawn again, then
// consent without a network. The record is emptied between them.
TEST_F(LocalAdClientTest, NothingIsLoadedOrShownWithoutConsentOrNetwork)
{
    start(AdMediationType::interstitial | AdMediationType::rewardedVideo, false);
    // Without consent autocaching stays silent and reports no failures. An explicit cache() does
    // get its failure, and at once, with no virtual time passing.
    ui.advance(30);
    EXPECT_TRUE(receiver->heard.empty()); // no autocaching
    client->cache(AdMediationType::rewardedVideo);
    ui.loop().runUntilIdle();
    EXPECT_EQ(receiver->take(), std::vector<std::string> { "video failed to load" });

    // Consent given late starts the autocaching chosen in start(), with no second initialize() or
    // cache() call.
    client->updateConsent(true);
    ui.advance(1.0);
    EXPECT_EQ(receiver->take(), (std::vector<std::string> { "interstitial loaded", "video loaded" }));
    EXPECT_TRUE(client->canShow(AdMediationType::interstitial, "p"));

    client->updateConsent(false);
    // Withdrawing consent takes effect on an ad that is already loaded: the one that could be
    // shown a moment ago is no longer ready.
    EXPECT_FALSE(client->isReadyForShow(AdMediationType::interstitial));
    EXPECT_FALSE(client->canShow(AdMediationType::interstitial, "p"));
    EXPECT_FALSE(client->show(AdMediationType::interstitial, "p", root));

    // The function given to the client reads this variable on each call, so changing it later is
    // enough to bring the network back.
    bool reachable = false;
    client->setNetworkStatus([&] { return reachable; });
    client->updateConsent(true);
    ui.advance(1.0);
    EXPECT_EQ(receiver->take(), (std::vector<std::string> { "interstitial failed to load", "video failed to load" }));
    reachable = true;
    // The wait covers the pause before the next attempt and a second for the load itself.
    ui.advance(platform::LocalAdClient::retryDelay + 1.0); // tried again, then loaded
    EXPECT_EQ(receiver->take(), (std::vector<std::string> { "interstitial loaded", "video loaded" }));
}

// Capture begins before start(), because that is where the key is handed over and where a log line
// could repeat it.
TEST_F(LocalAdClientTest, VerboseLogLevelPrintsTheClientsLinesButNeverTheKey)
{
    testing::internal::CaptureStdout();
    client->setLogLevel(platform::AdMediationLogLevel::verbose);
    start(AdMediationType::interstitial);
    ui.advance(1.0);
    // The result is ignored; the line that the call prints is what counts.
    client->show(AdMediationType::interstitial, "level_finished", root);
    const std::string verbose = testing::internal::GetCapturedStdout();
    EXPECT_NE(verbose.find("[local ad client] interstitial loaded"), std::string::npos) << verbose;
    EXPECT_NE(verbose.find("showing interstitial at level_finished"), std::string::npos) << verbose;
    EXPECT_EQ(verbose.find(appKey), std::string::npos);

    // The first capture has been read and so ended; googletest allows one capture of a stream at a
    // time. The quiet part covers a requested load and the 20 seconds after it.
    testing::internal::CaptureStdout();
    client->setLogLevel(platform::AdMediationLogLevel::quiet);
    client->cache(AdMediationType::rewardedVideo);
    ui.advance(20);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(LocalAdClientTest, BannerLoadsRefreshesAndRecordsTaps)
{
    start();
    auto banner = client->makeBannerView({ 320, 50 });
    banner->setReceiver(receiver);
    banner->setPlacement(std::string("game"));
    ui.window().addSubview(banner);
    // Being in the window does not load a banner; loadAd() has to be called.
    EXPECT_FALSE(banner->isReady());
    banner->loadAd();
    // The second call falls into the running load and adds nothing: one "banner loaded" is heard,
    // not two.
    banner->loadAd(); // one load at a time
    ui.advance(1.0);
    EXPECT_EQ(receiver->take(), std::vector<std::string> { "banner loaded" });
    EXPECT_TRUE(banner->isReady());
    EXPECT_TRUE(ui.screen().savePNG(snapshotFolder() / "banner.png", banner.get()));
    tap(*banner);
    EXPECT_EQ(client->taps(), (std::vector<platform::LocalAdClient::Tap> { { AdMediationType::banner, "game" } }));

    // The new script does not touch the banner already shown. It applies at the next refresh,
    // which the view starts by itself, and the extra second gives that load time to fail.
    client->setScript(AdMediationType::banner, { .load = LocalAdScript::Load::noFill });
    ui.advance(platform::LocalAdBannerView::refreshInterval + 1.0);
    EXPECT_EQ(receiver->take(), std::vector<std::string> { "banner failed: no fill" });
}

TEST(LocalAdSimulation, FileSetsScriptsAndABadFileChangesNothing)
{
    TemporaryDirectory folder;
    const auto good = folder.path() / "good.json";
    // The stream is a temporary, destroyed at the end of the statement, so the text is flushed and
    // the file closed before the client reads it.
    std::ofstream(good) << R"({"interstitial": {"load": "no_fill", "load_delay": 7},
        "rewarded_video": {"video_length": 3, "present_fails": true}, "banner": {"refuses_show": true}})";
    auto client = platform::LocalAdClient::create();
    ASSERT_TRUE(client->applySimulationFile(good));
    // Whole scripts are compared, so fields the file leaves out must have kept their defaults.
    EXPECT_EQ(client->script(AdMediationType::interstitial), (LocalAdScript { .load = LocalAdScript::Load::noFill, .loadDelay = 7 }));
    EXPECT_EQ(client->script(AdMediationType::rewardedVideo), (LocalAdScript { .presentFails = true, .videoLength = 3 }));
    EXPECT_TRUE(client->script(AdMediationType::banner).refusesShow);

    // In turn: text that is not JSON, an unknown ad type, an unknown load outcome, a negative
    // delay and an unknown field. Each is rejected with a message on stderr.
    for (const char* text : { "not json", R"({"popup": {}})", R"({"banner": {"load": "maybe"}})", R"({"banner": {"load_delay": -1}})",
             R"({"banner": {"colour": 1}})" }) {
        SCOPED_TRACE(text);
        const auto bad = folder.path() / "bad.json";
        std::ofstream(bad) << text;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(client->applySimulationFile(bad));
        EXPECT_NE(testing::internal::GetCapturedStderr().find("is not used"), std::string::npos);
        // The 7 comes from the good file, so a rejected file neither changes the scripts in force
        // nor resets them.
        EXPECT_EQ(client->script(AdMediationType::interstitial).loadDelay, 7);
    }
    EXPECT_FALSE(client->applySimulationFile(folder.path() / "missing.json"));
}

#ifdef RIDDLES_DEBUG_BUILD
TEST(LocalAdSimulation, DevelopmentBuildReadsTheFileInTheConfigurationFolder)
{
    TemporaryDirectory folder;
    // The value is copied because setenv() may invalidate the pointer. Afterwards the pointer only
    // tells whether the variable was set, since unset and empty must be restored differently.
    const char* previous = std::getenv("XDG_CONFIG_HOME");
    const std::string saved = previous ? previous : "";
    setenv("XDG_CONFIG_HOME", folder.path().c_str(), 1);
    EXPECT_EQ(platform::LocalAdClient::simulationFilePath(), folder.path() / "riddles" / "ads-simulation.json");
    // Each live() call looks at the file anew: this one finds none and has default scripts, and
    // the one after the file is written gets its 4 seconds. The checks are EXPECT and not ASSERT,
    // so a failed one still reaches the lines that restore the environment.
    EXPECT_EQ(platform::LocalAdClient::live()->script(AdMediationType::rewardedVideo), LocalAdScript {}); // no file yet
    std::filesystem::create_directories(folder.path() / "riddles");
    std::ofstream(platform::LocalAdClient::simulationFilePath()) << R"({"rewarded_video": {"video_length": 4}})";
    EXPECT_EQ(platform::LocalAdClient::live()->script(AdMediationType::rewardedVideo).videoLength, 4);
    if (previous)
        setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}
#endif

} // namespace
