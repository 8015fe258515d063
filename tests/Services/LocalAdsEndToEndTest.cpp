// The whole chain as the game will run it, headless: the ads service over the live mediator
// over the local client, requests through the game's gate and wrapper.

#include "Ads/Sources/AdsService.hpp"
#include "Ads/Sources/AdsTimer.hpp"
#include "Ads/Sources/BannerProvider.hpp"
#include "Ads/Sources/BannerView.hpp"
#include "Ads/Sources/AppodealMediator.hpp"
#include "Sources/Services/Ads/AdsService+Analytics.hpp"
#include "Sources/Services/AppWorld/AppWorld.hpp"
#include "platform/system/ads/LocalAdClient.hpp"
#include "platform/system/ads/LocalAdViewController.hpp"
#include "platform/ui/app/UIApplication.hpp"
#include "platform/ui/controls/UIButton.hpp"
#include "platform/ui/core/UIWindow.hpp"
#include "tests/support/AdsTestSupport.hpp"
#include "tests/support/HeadlessUI.hpp"

#include <gtest/gtest.h>

#include <utility>

namespace {

using Event = std::pair<std::string, std::map<std::string, std::string>>;

class LocalAdsEndToEndTest : public testing::Test {
protected:
    LocalAdsEndToEndTest()
    {
        ui.window().setRootViewController(root);
        ui.loop().runUntilIdle();
        config->logging = false;
    }

    // What the game's start-up does once the player has agreed.
    void agreeAndStart()
    {
        mediator->updateConsent(true);
        service->setEnabled(true);
        service->start();
    }

    void tap(const platform::UIView& view)
    {
        const auto frame = view.convertRectTo(view.bounds(), nullptr);
        ui.screen().tap({ frame.midX(), frame.midY() });
    }

    AdsGateServices services()
    {
        return {
            [this](const std::string& name, const std::map<std::string, std::string>& parameters) { events.emplace_back(name, parameters); },
            [] { return true; },
            [] { return std::shared_ptr<SoundService>(); },
        };
    }

    HeadlessUI ui;
    ActiveApplication application;
    std::shared_ptr<platform::UIViewController> root = platform::UIViewController::create();
    std::shared_ptr<platform::LocalAdClient> client = platform::LocalAdClient::create();
    std::shared_ptr<AppodealMediator> mediator = AppodealMediator::create(std::string(48, 'f'), client);
    std::shared_ptr<TestAdsConfig> config = std::make_shared<TestAdsConfig>();
    std::shared_ptr<AdsService> service = AdsService::create(config, mediator);
    std::vector<Event> events;
};

TEST_F(LocalAdsEndToEndTest, LevelFinishedInterstitialIsShownClosedAndReported)
{
    agreeAndStart();
    EXPECT_TRUE(client->hasConsent());
    EXPECT_TRUE(client->isAutocaching(platform::AdMediationType::interstitial));
    ui.advance(1.5); // autocached
    showInterstitialIfAllowed(service, { "level_finished", 5.0, true }, root, services());
    ui.loop().runUntilIdle();
    auto ad = client->presentedAd();
    ASSERT_TRUE(ad);
    EXPECT_EQ(service->interstitial()->state(), InterstitialProvider::State::presented());

    ui.advance(platform::LocalAdClient::interstitialCloseDelay);
    tap(*ad->closeButton());
    ui.loop().runUntilIdle();
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_EQ(events, (std::vector<Event> { { "Interstitial", { { "Placement", "level_finished" }, { "Result", "Watched" } } } }));
    EXPECT_TRUE(service->interstitial()->timer()->onCooldown());
}

TEST_F(LocalAdsEndToEndTest, TheGamesInterstitialGoesOverTheScreenPresentedOnTheAdsSource)
{
    // The service container's ads are this service for the length of the test.
    struct ContainerAds {
        explicit ContainerAds(std::shared_ptr<AdsService> ads)
            : previous(std::exchange(AppWorld::shared().ads, std::move(ads)))
        {
        }
        ~ContainerAds() { AppWorld::shared().ads = previous; }
        std::shared_ptr<AdsService> previous;
    } containerAds(service);
    agreeAndStart();
    ui.advance(1.5); // autocached

    // Before the root scene has given the service its screen, nothing is asked.
    showInterstitialOverTopScreen({ "store_closed", 5.0, true });
    ui.loop().runUntilIdle();
    EXPECT_EQ(client->presentedAd(), nullptr);

    // The store is presented over the source: the ad goes over the store, which stays.
    service->setSourceViewController(root);
    auto store = platform::UIViewController::create();
    root->present(store, false);
    ui.loop().runUntilIdle();
    showInterstitialOverTopScreen({ "store_closed", 5.0, true });
    ui.loop().runUntilIdle();
    auto ad = client->presentedAd();
    ASSERT_NE(ad, nullptr);
    EXPECT_EQ(store->presentedViewController(), ad);
    EXPECT_EQ(service->interstitial()->state(), InterstitialProvider::State::presented());

    ui.advance(platform::LocalAdClient::interstitialCloseDelay);
    tap(*ad->closeButton());
    ui.loop().runUntilIdle();
    EXPECT_EQ(store->presentedViewController(), nullptr);
    EXPECT_EQ(root->presentedViewController(), store);
}

TEST_F(LocalAdsEndToEndTest, RewardedVideoWatchedToTheEndIsWatched)
{
    client->setScript(platform::AdMediationType::rewardedVideo, { .videoLength = 3 });
    agreeAndStart();
    std::vector<RewardedVideoProvider::Result> results;
    showRewardedVideo(service, { "hints", 20 }, root, [&](auto result) { results.push_back(result); }, services());
    ui.advance(1.5); // loaded, then presented
    auto ad = client->presentedAd();
    ASSERT_TRUE(ad);
    ui.advance(3.1);
    tap(*ad->closeButton());
    ui.loop().runUntilIdle();
    EXPECT_EQ(results, std::vector<RewardedVideoProvider::Result> { RewardedVideoProvider::Result::watched });
    EXPECT_EQ(events, (std::vector<Event> { { "Rewarded Video", { { "Placement", "hints" }, { "Result", "Watched" } } } }));
}

TEST_F(LocalAdsEndToEndTest, WithdrawnConsentReachesTheClientAndStopsItsAds)
{
    mediator->updateConsent(false);
    service->setEnabled(true);
    service->start();
    EXPECT_FALSE(client->hasConsent()); // the status of the moment, not a constant
    ui.advance(5);
    EXPECT_FALSE(client->isReadyForShow(platform::AdMediationType::interstitial));

    mediator->updateConsent(true);
    ui.advance(1.5);
    EXPECT_TRUE(client->isReadyForShow(platform::AdMediationType::interstitial));

    mediator->updateConsent(false);
    service->setEnabled(false);
    EXPECT_FALSE(client->isReadyForShow(platform::AdMediationType::interstitial));
    service->setEnabled(true); // even a provider that asks gets nothing
    std::vector<InterstitialProvider::Result> results;
    service->interstitial()->show({ "restart", 2.5, true }, root, [&](auto result) { results.push_back(result); });
    ui.advance(3);
    EXPECT_EQ(results, std::vector<InterstitialProvider::Result> { InterstitialProvider::Result::failedToLoad });
    EXPECT_EQ(client->presentedAd(), nullptr);
}

TEST_F(LocalAdsEndToEndTest, BannerFromTheProviderLoadsThroughTheDecorator)
{
    agreeAndStart();
    auto banner = service->banner().bannerView(std::string("game"), root);
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->placement(), std::optional<std::string>("game"));
    ui.window().addSubview(banner);
    ui.advance(1.5);
    EXPECT_TRUE(banner->isReady());
}

} // namespace
