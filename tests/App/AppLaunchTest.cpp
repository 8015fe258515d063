// The start-up of the whole program against recorders: the outside clients, a scripted
// notification centre and the virtual main loop. The service container is made once per
// process, so each case needs a process of its own (CTest runs every case apart); a case
// that finds the container already made skips and says how to run it.

#include "Sources/App/AppDelegate.hpp"
#include "Ads/Sources/AdsService.hpp"
#include "Ads/Sources/InterstitialProvider.hpp"
#include "Sources/App/AppScene.hpp"
#include "Sources/Scenes/Consent/ConsentScene.hpp"
#include "Sources/Services/AppWorld/AppWorld.hpp"
#include "Sources/Services/Reachability/SystemReachabilityService.hpp"
#include "Sources/Services/Sounds/SoundFile.hpp"
#include "Sources/Services/ThirdParty/ThirdParty.hpp"
#include "Sources/Services/Tweaks/Tweaks.hpp"
#include "Sources/Services/Tweaks/TweaksEditorViewController.hpp"
#include "UtilsCore/Sources/Environment.hpp"
#include "platform/system/OutsideServiceJournal.hpp"
#include "platform/system/ads/LocalAdClient.hpp"
#include "platform/system/ads/LocalAdViewController.hpp"
#include "platform/ui/app/HeadlessScreen.hpp"
#include "platform/ui/app/UIApplication.hpp"
#include "platform/ui/controllers/UIAlertController.hpp"
#include "platform/ui/controls/UIButton.hpp"
#include "platform/ui/app/UIScreen.hpp"
#include "platform/ui/core/UIWindow.hpp"
#include "tests/support/OwnProcess.hpp"
#include "tests/support/RecordingOutsideClients.hpp"
#include "tests/support/ScriptedNotificationCenter.hpp"
#include "tests/support/Snapshots.hpp"
#include "tests/support/SystemReachability.hpp"
#include "tests/support/TemporaryDirectory.hpp"
#include "tests/support/VirtualMainLoop.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

using Calls = std::vector<std::string>;

namespace {

class AppLaunchTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (AppWorld::isBuilt())
            GTEST_SKIP() << needsOwnProcess("the service container was made by an earlier case of this process");
        platform::UIApplication::shared().resetForTesting();
        platform::UNUserNotificationCenter::setCurrent(center);
    }
    void TearDown() override { platform::UNUserNotificationCenter::setCurrent(nullptr); }

    // Launches as the window backend does: finish launching, then become active.
    bool launch()
    {
        auto& application = platform::UIApplication::shared();
        application.setDelegate(delegate);
        const bool launched = application.finishLaunching();
        application.becomeActive();
        loop.runUntilIdle();
        return launched;
    }
    std::shared_ptr<AppScene> scene() const
    {
        return std::dynamic_pointer_cast<AppScene>(delegate->window()->rootViewController());
    }
    // Leaves a picture of the window in the build folder ("snapshots") for a person to see.
    void snapshot(const std::string& name) const
    {
        auto image = delegate->window()->snapshot(1);
        ASSERT_TRUE(image);
        EXPECT_TRUE(platform::UIWindow::writePNG(*image, snapshotPath(name)));
    }
    std::size_t count(const std::string& call) const
    {
        const auto calls = clients->calls();
        return static_cast<std::size_t>(std::count(calls.begin(), calls.end(), call));
    }

    VirtualMainLoop loop;
    // Recorders in place of the outside clients; a case that resets it runs over the live
    // stand-ins, which write the outside-service journal.
    std::optional<RecordingOutsideClients> clients { std::in_place };
    std::shared_ptr<ScriptedNotificationCenter> center = std::make_shared<ScriptedNotificationCenter>();
    std::shared_ptr<AppDelegate> delegate = std::make_shared<AppDelegate>();
};

// Every case but the first runs as the game, not as a test host.
class GameLaunchTest : public AppLaunchTest {
protected:
    ScopedEnvironmentVariable notATestHost { "XCTestConfigurationFilePath", std::nullopt };
};

// The game over the live stand-ins of the outside clients, on a headless screen whose
// touches move the virtual clock.
class LiveLaunchTest : public GameLaunchTest {
protected:
    LiveLaunchTest()
    {
        clients.reset();
        screen.setTimeAdvancer([this](double seconds) { loop.advance(seconds); });
    }
    void tap(const platform::UIView& view)
    {
        const auto frame = view.convertRectTo(view.bounds(), nullptr);
        screen.tap({ frame.midX(), frame.midY() });
    }
    static std::vector<nlohmann::json> journal()
    {
        std::vector<nlohmann::json> lines;
        std::ifstream input(platform::OutsideServiceJournal::defaultPath());
        for (std::string line; std::getline(input, line);)
            lines.push_back(nlohmann::json::parse(line));
        return lines;
    }

    static constexpr const char* appKey = "0123456789abcdef0123456789abcdef0123456789abcdef";
    ScopedEnvironmentVariable key { "RIDDLES_AD_MEDIATION_APP_KEY", appKey };
    platform::HeadlessScreen screen;
};

} // namespace

TEST_F(AppLaunchTest, UnderATestHostNothingIsBuilt)
{
    EXPECT_FALSE(launch());
    EXPECT_EQ(delegate->window(), nullptr);
    EXPECT_FALSE(AppWorld::isBuilt());
    EXPECT_TRUE(clients->calls().empty());
}

TEST_F(GameLaunchTest, FirstLaunchStartsTheServicesAndShowsConsent)
{
    ASSERT_TRUE(launch());
    auto& world = AppWorld::shared();
    // Analytics is the error tracker; the outside services are set up, consent is
    // disagreed, so everything stays off and nothing is started.
    EXPECT_EQ(Environment::errorTracker(), world.analytics);
    // The reachability service has the system's network monitor and answers what it says.
    auto reachability = std::dynamic_pointer_cast<SystemReachabilityService>(world.reachability);
    ASSERT_NE(reachability, nullptr);
    EXPECT_NE(reachability->reachability(), nullptr);
    EXPECT_EQ(reachability->status(), systemReachability());
    EXPECT_FALSE(world.analytics->isEnabled());
    EXPECT_FALSE(world.ads->isEnabled());
    EXPECT_FALSE(world.thirdParty->isStarted());
    const auto calls = clients->calls();
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(std::vector(calls.begin(), calls.begin() + 3),
        (Calls { "app-platform.configure", "second-attribution.setup no-key", "second-attribution.optOut" }));
    // The key window covers the screen; its root scene shows the consent screen.
    ASSERT_NE(delegate->window(), nullptr);
    EXPECT_TRUE(delegate->window()->isKeyWindow());
    EXPECT_EQ(delegate->window()->frame(), platform::UIScreen::main().bounds());
    ASSERT_NE(scene(), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<ConsentScene>(scene()->rootViewController()), nullptr);
    // The ads are presented from the root scene.
    EXPECT_EQ(world.ads->sourceViewController(), scene());
    loop.advance(1);
    snapshot("AppLaunch-first-launch-consent.png");
    // The ambient music plays under it.
    bool ambient = false;
    for (const auto& [player, file] : world.sounds->players())
        ambient = ambient || file == SoundFile::ambient();
    EXPECT_TRUE(ambient);
    // The launch reached the social network; the first attribution client does not start
    // before consent.
    EXPECT_EQ(count("social-network.applicationDidFinishLaunching {}"), 1u);
    EXPECT_EQ(count("first-attribution.start"), 0u);
    EXPECT_EQ(platform::UIApplication::shared().applicationIconBadgeNumber(), 0);
    // The notifications handler: the schedule answers the background.
    platform::UIApplication::shared().enterBackground();
    loop.runUntilIdle();
    EXPECT_EQ(std::count(center->calls.begin(), center->calls.end(), "removeAllPending"), 1);
    EXPECT_EQ(center->pending.size(), 7u);
}

TEST_F(GameLaunchTest, AgreeingInTheConsentSceneHandsOverToTheGallery)
{
    ASSERT_TRUE(launch());
    auto& world = AppWorld::shared();
    auto consent = std::dynamic_pointer_cast<ConsentScene>(scene()->rootViewController());
    ASSERT_NE(consent, nullptr);
    consent->grantConsent();
    loop.runUntilIdle();
    EXPECT_EQ(world.consent.getStatus(), ConsentStatus::agreed);
    EXPECT_EQ(count("app-platform.logEvent Consent_Granted {}"), 1u);
    EXPECT_EQ(count("first-attribution.start"), 1u);
    EXPECT_TRUE(world.ads->isEnabled());
    EXPECT_EQ(center->calls.back(), "requestAuthorization");
    EXPECT_EQ(scene()->rootViewController(), scene()->galleryScene());
    // The first grant is reported once; an opened reminder is a deep link.
    EXPECT_EQ(count("app-platform.logEvent Notifications_Access {Action=Allowed}"), 1u);
    center->click("daily_local_monday_21:00");
    EXPECT_EQ(count("app-platform.logEvent Deep_Link {Source=daily_local_monday_21:00}"), 1u);

    // Becoming active again restarts the first attribution client and clears the badge.
    auto& application = platform::UIApplication::shared();
    application.setApplicationIconBadgeNumber(3);
    application.resignActive();
    application.becomeActive();
    EXPECT_EQ(count("first-attribution.start"), 2u);
    EXPECT_EQ(application.applicationIconBadgeNumber(), 0);

    // Withdrawing replaces the gallery by a new consent scene; repeats show no second one;
    // agreeing again brings back the same gallery object.
    const auto gallery = scene()->galleryScene();
    world.consent.setStatus(ConsentStatus::disagreed);
    loop.runUntilIdle();
    auto second = scene()->rootViewController();
    EXPECT_NE(std::dynamic_pointer_cast<ConsentScene>(second), nullptr);
    world.consent.setStatus(ConsentStatus::disagreed);
    loop.runUntilIdle();
    EXPECT_EQ(scene()->rootViewController(), second);
    EXPECT_FALSE(world.thirdParty->isEnabled());
    EXPECT_FALSE(world.ads->isEnabled());
    application.resignActive();
    application.becomeActive();
    EXPECT_EQ(count("first-attribution.start"), 2u);  // not while withdrawn
    scene()->consentSceneDidFinish(static_cast<ConsentScene&>(*second));
    EXPECT_EQ(scene()->rootViewController(), gallery);
}

TEST_F(GameLaunchTest, StoredAgreementShowsTheGalleryDuringTheLaunch)
{
    AppSettings::shared()->consentStatus = ConsentStatus::agreed;
    ASSERT_TRUE(launch());
    EXPECT_EQ(scene()->rootViewController(), scene()->galleryScene());
    EXPECT_EQ(scene()->galleryScene()->galleryViewController()->riddles(), AppWorld::shared().riddles.all());
    loop.advance(1);
    snapshot("AppLaunch-gallery.png");
    EXPECT_EQ(count("second-attribution.optIn"), 1u);
    EXPECT_EQ(count("first-attribution.start"), 2u);  // started once, then again on becoming active
}

#ifdef RIDDLES_DEBUG_BUILD
TEST_F(GameLaunchTest, F12OpensTheTweakEditorInDevelopmentBuilds)
{
    AppSettings::shared()->consentStatus = ConsentStatus::agreed;
    ASSERT_TRUE(launch());
    ASSERT_TRUE(Tweaks::store().isEnabled());  // a development build, not a test host
    EXPECT_FALSE(delegate->window()->pressKey("F11"));
    EXPECT_TRUE(delegate->window()->pressKey("F12"));
    loop.runUntilIdle();
    auto editor = std::dynamic_pointer_cast<TweaksEditorViewController>(scene()->presentedViewController());
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->buttons().size(), Tweaks::allTweaks().size() + 1);
    EXPECT_FALSE(Tweaks::showGrid());
    editor->buttons()[6]->sendActions(platform::UIControl::Event::touchUpInside);
    EXPECT_TRUE(Tweaks::showGrid());
    EXPECT_TRUE(delegate->window()->pressKey("F12"));  // already open: not twice
    loop.runUntilIdle();
    EXPECT_EQ(scene()->presentedViewController(), editor);
}
#endif

TEST_F(LiveLaunchTest, AgreedPlayerSeesALevelFinishedInterstitialThatIsJournalled)
{
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const bool launched = launch();
    auto& world = AppWorld::shared();
    // The player continues in the consent request (its third action), and the ads are
    // switched on.
    loop.advance(1);
    auto request = std::dynamic_pointer_cast<platform::UIAlertController>(scene()->presentedViewController());
    if (request)
        tap(*request->actionButtons().at(2));
    loop.advance(1.5);  // the local client has an interstitial cached by now
    const bool enabled = world.ads->isEnabled();

    // The gallery finishes level 6, the first level past the default start index.
    scene()->galleryScene()->levelFinished(world.riddles.all()->at(5));
    loop.runUntilIdle();
    auto ad = std::dynamic_pointer_cast<platform::LocalAdViewController>(scene()->presentedViewController());
    const bool presented = world.ads->interstitial()->state() == InterstitialProvider::State::presented();
    loop.advance(platform::LocalAdClient::interstitialCloseDelay);
    if (ad) {
        snapshot("AppLaunch-level-finished-interstitial.png");
        tap(*ad->closeButton());
        loop.runUntilIdle();
    }
    const auto said = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();

    ASSERT_TRUE(launched);
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(world.consent.getStatus(), ConsentStatus::agreed);
    EXPECT_TRUE(enabled);
    ASSERT_NE(ad, nullptr);
    EXPECT_TRUE(presented);
    EXPECT_EQ(scene()->presentedViewController(), nullptr);
    int watched = 0;
    for (const auto& line : journal())
        if (line.value("call", "") == "logEvent" && line.value("name", "") == "Interstitial") {
            EXPECT_EQ(line["parameters"], (nlohmann::json { { "Placement", "level_finished" }, { "Result", "Watched" } }));
            watched += line["service"] == "app-platform";
        }
    EXPECT_EQ(watched, 1);
    // The app key reaches the client only: nothing prints or journals it.
    std::ifstream raw(platform::OutsideServiceJournal::defaultPath());
    const std::string all((std::istreambuf_iterator<char>(raw)), {});
    EXPECT_EQ(all.find(appKey), std::string::npos);
    EXPECT_EQ(said.find(appKey), std::string::npos);
}
