#include "Ads/Sources/AdsService.hpp"
#include "Ads/Sources/AdsTimer.hpp"
#include "Sources/Services/Ads/AdsService+Analytics.hpp"
#include "Sources/Services/Ads/RemoteAdsConfig.hpp"
#include "Sources/Services/Settings/AppSettings.hpp"
#include "Sources/Services/Sounds/SoundService.hpp"
#include "Sources/Services/Tweaks/Tweaks.hpp"
#include "platform/audio/AVAudioSession.hpp"
#include "platform/foundation/UserDefaults.hpp"
#include "platform/ui/controllers/UIViewController.hpp"
#include "tests/support/AdsTestSupport.hpp"
#include "tests/support/VirtualMainLoop.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using IResult = InterstitialProvider::Result;
using RResult = RewardedVideoProvider::Result;
using Event = std::pair<std::string, std::map<std::string, std::string>>;

TEST(AdsResultTexts, FollowTheResultAndForAFailedLoadTheNetwork)
{
    struct Case {
        IResult interstitial;
        RResult rewarded;
        bool reachable;
        const char* text;
    };
    for (const auto& c : std::vector<Case> {
             { IResult::watched, RResult::watched, true, "Watched" },
             { IResult::cancelled, RResult::cancelled, false, "Cancelled" },
             { IResult::timeout, RResult::timeout, true, "Timeout" },
             { IResult::failedToLoad, RResult::failedToLoad, true, "No Fill" },
             { IResult::failedToLoad, RResult::failedToLoad, false, "No Internet" },
         }) {
        EXPECT_EQ(interstitialResultText(c.interstitial, c.reachable), c.text);
        EXPECT_EQ(rewardedVideoResultText(c.rewarded, c.reachable), c.text);
    }
    EXPECT_EQ(rewardedVideoResultText(RResult::closed, true), "Closed");
    EXPECT_EQ(rewardedVideoResultText(RResult::failedToPresent, false), "Failed To Present");
}

class AdsGateTest : public testing::Test {
public:
    AdsGateTest()
    {
        config->logging = false;
        service->setEnabled(true);
        service->start();
        mediator->takeCalls();
    }
    ~AdsGateTest() override
    {
        Tweaks::store().reset();
        Tweaks::store().setEnabledForTesting(Tweaks::isEnabled());
    }

    AdsGateServices services()
    {
        return {
            [this](const std::string& name, const std::map<std::string, std::string>& parameters) { events.emplace_back(name, parameters); },
            [this] { return reachable; },
            [this] { return sounds; },
        };
    }

    void requestInterstitial(const InterstitialPlacement& placement = { "level_finished", 5, true })
    {
        showInterstitialIfAllowed(service, placement, controller, services());
    }

    VirtualMainLoop loop;
    ActiveApplication application;
    std::shared_ptr<TestAdsConfig> config = std::make_shared<TestAdsConfig>();
    std::shared_ptr<ScriptedAdsMediator> mediator = std::make_shared<ScriptedAdsMediator>();
    std::shared_ptr<AdsService> service = AdsService::create(config, mediator);
    std::shared_ptr<SoundService> sounds = SoundService::create(std::make_shared<AppSettings>(platform::UserDefaults::standard()),
        Haptic { [](const Haptic::Event&) {} }, std::make_shared<platform::AVAudioSession>());
    std::shared_ptr<platform::UIViewController> controller = platform::UIViewController::create();
    std::vector<Event> events;
    bool reachable = true;
};

TEST_F(AdsGateTest, GateDropsRequestsWithoutAnEvent)
{
    struct Case {
        const char* name;
        std::function<void(AdsGateTest&)> arrange;
    };
    const std::vector<Case> cases {
        { "skip tweak",
            [](auto&) {
                Tweaks::store().setEnabledForTesting(true);
                Tweaks::store().set(Tweaks::skipInterstitial, true);
            } },
        { "interstitial on screen", [](auto& t) { t.service->interstitial()->mediatorWillPresentInterstitial(); } },
        { "rewarded video on screen",
            [](auto& t) {
                t.mediator->rewardedVideoReady = true;
                showRewardedVideo(t.service, { "hints", 20 }, t.controller, nullptr, t.services());
                ASSERT_TRUE(t.service->rewardedVideo()->state().isPresented());
            } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange(*this);
        mediator->takeCalls();
        requestInterstitial();
        loop.advance(10);
        EXPECT_TRUE(mediator->takeCalls().empty());
        EXPECT_TRUE(events.empty());
        // Back to a clean service for the next case.
        Tweaks::store().reset();
        service->interstitial()->mediatorDidDismissInterstitial();
        service->interstitial()->timer()->resetCooldowns();
        service->rewardedVideo()->mediatorWillDismissRewardedVideo();
        events.clear();
    }
}

TEST_F(AdsGateTest, InterstitialOutcomeIsSentAndThePlacementPreloadedAgain)
{
    mediator->interstitialReady = true;
    requestInterstitial();
    service->interstitial()->mediatorWillPresentInterstitial();
    mediator->takeCalls();
    service->interstitial()->mediatorDidDismissInterstitial();
    EXPECT_EQ(mediator->takeCalls(), std::vector<std::string> { "cacheInterstitialAd level_finished" });
    EXPECT_EQ(events, (std::vector<Event> { { "Interstitial", { { "Placement", "level_finished" }, { "Result", "Watched" } } } }));

    // A timeout; then a failed load after the network went away between request and report.
    service->interstitial()->timer()->resetCooldowns();
    mediator->interstitialReady = false;
    events.clear();
    requestInterstitial({ "restart", 2.5, true });
    loop.advance(2.6);
    requestInterstitial({ "restart", 2.5, true });
    reachable = false;
    service->interstitial()->mediatorDidFailToLoadInterstitial();
    EXPECT_EQ(events,
        (std::vector<Event> { { "Interstitial", { { "Placement", "restart" }, { "Result", "Timeout" } } },
            { "Interstitial", { { "Placement", "restart" }, { "Result", "No Internet" } } } }));
}

TEST_F(AdsGateTest, EveryRewardedResultRestoresTheSoundBeforeTheCallerThenCoolsDownThenSendsOneEvent)
{
    struct Case {
        RResult result;
        bool ready;
        std::function<void(AdsGateTest&)> end;
    };
    const std::vector<Case> cases {
        { RResult::watched, true, [](auto& t) {
             t.service->rewardedVideo()->mediatorDidFinishRewardedVideo();
             t.service->rewardedVideo()->mediatorWillDismissRewardedVideo();
         } },
        { RResult::closed, true, [](auto& t) { t.service->rewardedVideo()->mediatorWillDismissRewardedVideo(); } },
        { RResult::failedToPresent, true, [](auto& t) { t.service->rewardedVideo()->mediatorDidFailToPresentRewardedVideo(); } },
        { RResult::cancelled, false, [](auto& t) { t.service->rewardedVideo()->cancel(); } },
        { RResult::timeout, false, [](auto& t) { t.loop.advance(20.1); } },
        { RResult::failedToLoad, false, [](auto& t) { t.service->rewardedVideo()->mediatorDidFailToLoadRewardedVideo(); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(RewardedVideoProvider::rawValue(c.result));
        service->interstitial()->timer()->resetCooldowns();
        events.clear();
        mediator->rewardedVideoReady = c.ready;
        std::vector<std::string> heard;
        showRewardedVideo(service, { "store_hints", 20 }, controller, [&](RResult result) {
            heard.push_back(std::string(RewardedVideoProvider::rawValue(result)) + " at volume " + std::to_string(sounds->volume())
                + (service->interstitial()->timer()->onCooldown() ? ", cooling down" : "") + ", events "
                + std::to_string(events.size()));
        }, services());
        EXPECT_EQ(sounds->volume(), 0);
        c.end(*this);
        EXPECT_EQ(heard, std::vector<std::string> { std::string(RewardedVideoProvider::rawValue(c.result)) + " at volume 1.000000, events 0" });
        EXPECT_TRUE(service->interstitial()->timer()->onCooldown());
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].first, "Rewarded Video");
        EXPECT_EQ(events[0].second.at("Placement"), "store_hints");
        EXPECT_EQ(events[0].second.at("Result"), rewardedVideoResultText(c.result, true));
    }
}

TEST_F(AdsGateTest, RefusedRewardedVideoGivesTheSoundBackAndTellsTheCaller)
{
    sounds->setVolume(0.5f);
    service->setEnabled(false);
    std::vector<std::string> heard;
    showRewardedVideo(service, { "hints", 20 }, controller, [&](RResult result) {
        heard.push_back(std::string(RewardedVideoProvider::rawValue(result)) + " at volume " + std::to_string(sounds->volume()));
    }, services());
    EXPECT_EQ(heard, std::vector<std::string> { "failedToPresent at volume 0.500000" });
    EXPECT_EQ(events, (std::vector<Event> { { "Rewarded Video", { { "Placement", "hints" }, { "Result", "Failed To Present" } } } }));
    EXPECT_FALSE(service->interstitial()->timer()->onCooldown());
    EXPECT_EQ(service->interstitial()->timer()->cooldowns(), 0);
}

TEST(RemoteAdsConfig, ReadsTheRemoteCooldownAtEachReadAndKeepsTheDefaultForANegativeOne)
{
    auto [relay, client] = RemoteSettingsClient<RemoteSettings>::relay(RemoteSettings {});
    RemoteAdsConfig config(client);
    EXPECT_EQ(config.cooldown(), 60);
    auto settings = RemoteSettings {};
    settings.interstitialCooldown = 30;
    relay.accept(settings);
    EXPECT_EQ(config.cooldown(), 30);
    for (double bad : { -5.0, std::numeric_limits<double>::infinity(), std::nan("") }) {
        settings.interstitialCooldown = bad;
        relay.accept(settings);
        EXPECT_EQ(config.cooldown(), 60);
    }
    EXPECT_EQ(config.maxInterstitials(), 100);
    EXPECT_EQ(bits(config.adTypes()), 21);
    EXPECT_EQ(config.adTypes(), (std::vector<AdType> { AdType::interstitial, AdType::rewardedVideo, AdType::banner }));
    EXPECT_EQ(config.autocacheTypes(), (std::vector<AdType> { AdType::interstitial, AdType::banner, AdType::rewardedVideo }));
    EXPECT_FALSE(config.isTestingEnabled()); // tweaks keep their defaults here
    EXPECT_FALSE(config.isLoggingEnabled());
}

TEST(RemoteAdsConfig, RemoteChangeAppliesFromTheNextCooldown)
{
    VirtualMainLoop loop;
    auto [relay, client] = RemoteSettingsClient<RemoteSettings>::relay(RemoteSettings {});
    auto config = std::make_shared<RemoteAdsConfig>(client);
    auto service = AdsService::create(config, std::make_shared<ScriptedAdsMediator>());
    auto& timer = *service->interstitial()->timer();
    service->interstitial()->startCooldown();
    auto settings = RemoteSettings {};
    settings.interstitialCooldown = 30;
    relay.accept(settings);
    loop.advance(59.9);
    EXPECT_TRUE(timer.onCooldown()); // the running one keeps its 60 s
    loop.advance(0.2);
    EXPECT_FALSE(timer.onCooldown());
    // The next one runs for the new 30 s.
    service->interstitial()->startCooldown();
    loop.advance(29.9);
    EXPECT_TRUE(timer.onCooldown());
    loop.advance(0.2);
    EXPECT_FALSE(timer.onCooldown());
}

} // namespace
