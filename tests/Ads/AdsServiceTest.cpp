/*
 * Tests the ads service, its cooldown and loading timer and its banner provider without an ad
 * backend or real time. A scripted mediator records each request it gets as a line of text, and
 * takeCalls() hands over those lines so that a test can check both what was asked and in which
 * order. Time moves only when a test advances the virtual loop, so a check can sit a tenth of a
 * second before or after a deadline. The tests also pin that going to the background clears the
 * cooldown count and so lifts the cap on interstitials.
 */
#include "Ads/Sources/AdsService.hpp"
#include "Ads/Sources/AdsTimer.hpp"
#include "Ads/Sources/BannerProvider.hpp"
#include "Ads/Sources/InterstitialProvider.hpp"
#include "Ads/Sources/RewardedVideoProvider.hpp"
#include "platform/foundation/NotificationCenter.hpp"
#include "platform/runloop/Timer.hpp"
#include "platform/ui/controllers/UIViewController.hpp"
#include "tests/support/AdsTestSupport.hpp"
#include "tests/support/VirtualMainLoop.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(AdType, BitsAreTheClientsAndAListIsTheirOr)
{
    // The three values share no bit, so a list can be packed into one integer: 4 | 1 | 16 = 21.
    // Because it is an OR and not a sum, naming the interstitial twice still gives 1 and an empty
    // list gives 0.
    EXPECT_EQ(bit(AdType::banner), 4);
    EXPECT_EQ(bit(AdType::interstitial), 1);
    EXPECT_EQ(bit(AdType::rewardedVideo), 16);
    EXPECT_EQ(bits({}), 0);
    EXPECT_EQ(bits({ AdType::banner, AdType::interstitial, AdType::rewardedVideo }), 21);
    EXPECT_EQ(bits({ AdType::interstitial, AdType::interstitial }), 1);
}

class AdsServiceTest : public testing::Test {
protected:
    // Only the notification is posted; the application itself is not moved to the background. The
    // tests read the timer right after this returns, so the service has to reset it inside the
    // post, not in a later turn of the loop.
    void postBackground()
    {
        platform::NotificationCenter::defaultCenter().post(platform::UIApplication::didEnterBackgroundNotification);
    }

    // The order of these members matters: they are built from top to bottom and destroyed in
    // reverse, so the loop exists before the service and outlives it, and config and mediator are
    // ready when the service is created from them.
    VirtualMainLoop loop;
    std::shared_ptr<TestAdsConfig> config = std::make_shared<TestAdsConfig>();
    std::shared_ptr<ScriptedAdsMediator> mediator = std::make_shared<ScriptedAdsMediator>();
    std::shared_ptr<AdsService> service = AdsService::create(config, mediator);
};

TEST_F(AdsServiceTest, BuiltDisabledAndTheSwitchReachesEveryProvider)
{
    EXPECT_FALSE(service->isEnabled());
    EXPECT_NE(service->sourceViewController(), nullptr);
    // Both directions are tried, since a provider that could only be switched on would pass with
    // true alone.
    for (bool enabled : { true, false }) {
        service->setEnabled(enabled);
        EXPECT_EQ(service->interstitial()->isEnabled(), enabled);
        EXPECT_EQ(service->rewardedVideo()->isEnabled(), enabled);
        EXPECT_EQ(service->banner().isEnabled(), enabled);
    }
    EXPECT_TRUE(mediator->calls.empty()); // switching loads nothing
}

TEST_F(AdsServiceTest, StartInitialisesThenSetsTheDelegatesAndResetsOnEveryBackgrounding)
{
    service->start();
    // The order is part of the check: the backend is initialised before it is given the delegates.
    EXPECT_EQ(mediator->takeCalls(), (std::vector<std::string> { "initialize", "setInterstitialDelegate", "setRewardedVideoDelegate" }));
    EXPECT_EQ(mediator->interstitialDelegate(), service->interstitial());
    EXPECT_EQ(mediator->rewardedVideoDelegate(), service->rewardedVideo());

    // The same timer object is read before and after the notification, so the reset has to clear
    // it in place; a provider that swapped in a new timer would leave this one on cooldown.
    auto timer = service->interstitial()->timer();
    timer->startCooldown(60);
    postBackground();
    EXPECT_FALSE(timer->onCooldown());
    EXPECT_EQ(timer->cooldowns(), 0);
    EXPECT_EQ(timer->cooldownTimer(), nullptr);

    // A second start registers again: the reset then simply runs twice.
    service->start();
    // The first reset left the count at 0, so a new cooldown is needed for the second one to have
    // something to clear.
    timer->startCooldown(60);
    postBackground();
    EXPECT_EQ(timer->cooldowns(), 0);
}

TEST_F(AdsServiceTest, HundredCooldownsStopInterstitialsUntilTheBackground)
{
    service->setEnabled(true);
    service->start();
    // Set after the service was built, so the loop below relies on the provider reading the length
    // when a cooldown starts.
    config->cooldownSeconds = 1;
    auto interstitial = service->interstitial();
    for (int i = 0; i < 99; ++i) {
        interstitial->startCooldown();
        // Each one-second cooldown must be over before the next starts, because a start during a
        // running cooldown is not counted. After 99 rounds one more is still allowed; the
        // hundredth reaches the cap.
        loop.advance(1.5);
    }
    EXPECT_TRUE(interstitial->canShow());
    interstitial->startCooldown();
    // Lets the hundredth cooldown run out, so that the cap is the only reason left to refuse. The
    // completion fails the test if called: a refusal is told by the return value alone.
    loop.advance(1.5);
    const auto lines = printedLines([&] {
        EXPECT_FALSE(interstitial->show({ "level_finished", 5, true }, service->sourceViewController(), [](auto) { FAIL(); }));
    });
    EXPECT_EQ(lines, std::vector<std::string> { "max interstitials count reached" });

    // It also gives the onCooldown() check after the background something to prove.
    interstitial->startCooldown(); // while the cap holds, a cooldown still runs
    postBackground();
    EXPECT_EQ(interstitial->timer()->cooldowns(), 0);
    EXPECT_FALSE(interstitial->timer()->onCooldown());
    EXPECT_TRUE(interstitial->canShow());
}

TEST(AdsTimer, CooldownIsCountedOnceAndItsLengthIsReadAtItsStart)
{
    VirtualMainLoop loop;
    auto timer = AdsTimer::create();
    timer->startCooldown(60);
    auto running = timer->cooldownTimer();
    loop.advance(30);
    timer->startCooldown(10); // running: neither extended nor counted
    EXPECT_EQ(timer->cooldowns(), 1);
    EXPECT_EQ(timer->cooldownTimer(), running);
    // Now at 59.9 s: the 60 s cooldown is still on, while one restarted with 10 s would have ended
    // at 40 s. The next step goes to 60.1 s and past its end.
    loop.advance(29.9);
    EXPECT_TRUE(timer->onCooldown());
    loop.advance(0.2);
    EXPECT_FALSE(timer->onCooldown());
    EXPECT_EQ(timer->cooldownTimer(), running); // kept until the next start or reset

    timer->startCooldown(30); // a new length applies from the next cooldown on
    loop.advance(29.9);
    EXPECT_TRUE(timer->onCooldown());
    loop.advance(0.2);
    EXPECT_FALSE(timer->onCooldown());
    EXPECT_EQ(timer->cooldowns(), 2);
}

TEST(AdsTimer, NegativeOrNaNCooldownEndsAtOnceButCounts)
{
    for (double duration : { -5.0, std::nan("") }) {
        VirtualMainLoop loop;
        auto timer = AdsTimer::create();
        timer->startCooldown(duration);
        // Even a length that is already over ends through the loop and not inside startCooldown(),
        // so the caller still sees the cooldown as running here.
        EXPECT_TRUE(timer->onCooldown());
        loop.runUntilIdle();
        EXPECT_FALSE(timer->onCooldown());
        EXPECT_EQ(timer->cooldowns(), 1);
    }
}

TEST(AdsTimer, OneLiveLoadingTimerThatWaitsOutScrollTracking)
{
    VirtualMainLoop loop;
    auto timer = AdsTimer::create();
    int first = 0;
    int second = 0;
    timer->startLoadingTimer(1, [&] { ++first; });
    auto replaced = timer->loadingTimer();
    timer->startLoadingTimer(2, [&] { ++second; });
    EXPECT_FALSE(replaced->isValid());

    // The second timer falls due at 2 s, but the loop is in tracking mode until 5 s, so it is held
    // back and then fires once when the default mode returns. The first was invalidated when it
    // was replaced and stays at 0.
    loop.loop().setCurrentMode(platform::RunLoop::Mode::tracking);
    loop.advance(5);
    EXPECT_EQ(second, 0);
    loop.loop().setCurrentMode(platform::RunLoop::Mode::defaultMode);
    loop.runUntilIdle();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    timer->startLoadingTimer(1, [&] { ++second; });
    timer->stopLoadingTimer();
    EXPECT_EQ(timer->loadingTimer(), nullptr);
    loop.advance(2);
    EXPECT_EQ(second, 1);
}

TEST(AdsTimer, CooldownTimerDoesNotKeepItsOwnerAlive)
{
    VirtualMainLoop loop;
    auto timer = AdsTimer::create();
    std::weak_ptr<AdsTimer> weak = timer;
    timer->startCooldown(10);
    timer.reset();
    EXPECT_TRUE(weak.expired());
    // Passes the 10 s mark with the owner already gone; a callback that still used it would touch
    // freed memory.
    loop.advance(20);
}

TEST_F(AdsServiceTest, BannerProviderKeepsOneViewAndLoadsItWhenEnabled)
{
    auto made = CountingBannerView::create();
    mediator->nextBannerView = made;
    auto first = platform::UIViewController::create();
    auto second = platform::UIViewController::create();
    auto& banner = service->banner();
    EXPECT_EQ(banner.bannerSize(), (platform::CGSize { 320, 50 }));

    auto view = banner.bannerView(std::string("game"), first); // disabled: not loaded
    EXPECT_EQ(view, made);
    EXPECT_EQ(made->loads, 0);
    EXPECT_EQ(made->rootViewController(), nullptr); // the mediator configured it; ours does not

    service->setEnabled(true);
    // The kept view is returned, so the new name is not used and the placement stays "game". The
    // root controller is taken from this call, and each call while enabled loads once more.
    EXPECT_EQ(banner.bannerView(std::string("other"), second), made);
    EXPECT_EQ(made->rootViewController(), second);
    EXPECT_EQ(made->placement(), std::optional<std::string>("game"));
    EXPECT_EQ(made->loads, 1);
    banner.bannerView(std::nullopt, first);
    EXPECT_EQ(made->loads, 2);
    EXPECT_EQ(mediator->takeCalls(), std::vector<std::string> { "makeBannerView game" });
}

TEST_F(AdsServiceTest, BannerProviderWithoutAViewFromTheBackendAsksAgain)
{
    // A null view is not remembered, so two calls make two requests. They reach the backend
    // although the service is still disabled: being disabled holds back the load, not the making
    // of the view.
    EXPECT_EQ(service->banner().bannerView(std::nullopt, platform::UIViewController::create()), nullptr);
    EXPECT_EQ(service->banner().bannerView(std::nullopt, platform::UIViewController::create()), nullptr);
    EXPECT_EQ(mediator->takeCalls(), (std::vector<std::string> { "makeBannerView (none)", "makeBannerView (none)" }));
}

} // namespace
