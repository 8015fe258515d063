/*
 * Follows an interstitial request from show() to its single result: watched, failed to load, timed
 * out or cancelled. The tests play the backend by calling the provider's mediator methods
 * themselves, and a scripted mediator records what the provider asks in return. A request for an
 * ad that is not ready moves from loading to loaded, presented and back to unknown, with the
 * placement's loading time running beside it on the virtual loop. Refused requests are a case of
 * their own: they return false and never call the completion.
 */
#include "Ads/Sources/AdsTimer.hpp"
#include "Ads/Sources/InterstitialProvider.hpp"
#include "platform/ui/controllers/UIViewController.hpp"
#include "tests/support/AdsTestSupport.hpp"
#include "tests/support/VirtualMainLoop.hpp"

#include <gtest/gtest.h>

namespace {

using Result = InterstitialProvider::Result;
using State = InterstitialProvider::State;

// The number is the loading time in seconds, so the checks below sit around 5 s. The flag says
// that the placement may be shown at all.
const InterstitialPlacement levelFinished { "level_finished", 5.0, true };

// The members are public because the case tables reach them through a reference to this class.
// Each test is a class derived from it, and C++ does not let a derived class use protected members
// through a base reference.
class InterstitialProviderTest : public testing::Test {
public:
    InterstitialProviderTest()
    {
        // A disabled provider would refuse each request silently. Registering it as the delegate
        // is recorded by the mediator, so that line is cleared before a test starts counting.
        provider->setEnabled(true);
        mediator->setInterstitialDelegate(provider);
        mediator->takeCalls();
    }

    // Shows the placement; the results land in `results`.
    bool show(const InterstitialPlacement& placement = levelFinished)
    {
        return provider->show(placement, controller, [this](Result result) { results.push_back(result); });
    }

    VirtualMainLoop loop;
    std::shared_ptr<TestAdsConfig> config = std::make_shared<TestAdsConfig>();
    std::shared_ptr<ScriptedAdsMediator> mediator = std::make_shared<ScriptedAdsMediator>();
    std::shared_ptr<InterstitialProvider> provider = InterstitialProvider::create(config, mediator);
    std::shared_ptr<platform::UIViewController> controller = platform::UIViewController::create();
    std::vector<Result> results;
};

TEST_F(InterstitialProviderTest, RefusedRequestsAnswerFalseLogTheirReasonAndNeverComplete)
{
    // One way to be refused: arrange brings the provider into the state, and lines holds the log
    // expected from the request alone.
    struct Case {
        const char* name;
        std::function<void(InterstitialProviderTest&)> arrange;
        InterstitialPlacement placement;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases {
        // A disabled provider says nothing.
        { "disabled", [](auto& t) { t.provider->setEnabled(false); }, levelFinished, {} },
        { "cap", [](auto& t) { t.config->maximum = 0; }, levelFinished, { "max interstitials count reached" } },
        { "cooldown", [](auto& t) { t.provider->startCooldown(); }, levelFinished, { "interstitial is on cooldown" } },
        { "presented", [](auto& t) { t.provider->mediatorWillPresentInterstitial(); }, levelFinished,
            { "interstitial is already presented" } },
        // The placement's own flag is checked after canShow(), silently.
        { "placement disabled", [](auto&) {}, { "restart", 2.5, false }, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InterstitialProviderTest& t = *this;
        // Each case gets its own config and provider, so a cap of 0 or a running cooldown does not
        // reach the next one. The mediator is shared, which is why its calls are cleared before
        // the request.
        t.provider = InterstitialProvider::create(t.config = std::make_shared<TestAdsConfig>(), t.mediator);
        t.provider->setEnabled(true);
        // Arranging can log too, for example when an ad is announced as presented; capturing that
        // here keeps it out of the lines compared below.
        printedLines([&] { c.arrange(t); });
        mediator->takeCalls();
        // Starts as true, so the check for false can only pass if show() really ran and refused.
        bool taken = true;
        EXPECT_EQ(printedLines([&] { taken = show(c.placement); }), c.lines);
        EXPECT_FALSE(taken);
        // Far beyond the loading time of either placement: a refused request must not leave a
        // timer that completes it later. The backend was not asked either, so the refusal comes
        // before any call to it.
        loop.advance(100);
        EXPECT_TRUE(results.empty());
        EXPECT_TRUE(mediator->takeCalls().empty());
    }
}

TEST_F(InterstitialProviderTest, ReadyAdIsShownAtOnceAndEndsWatchedWithACooldown)
{
    mediator->interstitialReady = true;
    ASSERT_TRUE(show());
    // A ready ad skips the cache request. The provider still asks whether it may be shown, since
    // being ready and being allowed are separate answers.
    EXPECT_EQ(mediator->takeCalls(),
        (std::vector<std::string> { "isInterstitialReady level_finished", "canShowInterstitial level_finished",
            "showInterstitialAd level_finished" }));
    EXPECT_EQ(provider->state(), State::unknown()); // the backend's will-present event changes it

    const auto lines = printedLines([&] {
        provider->mediatorWillPresentInterstitial();
        EXPECT_EQ(provider->state(), State::presented());
        provider->mediatorDidClickInterstitial();
        provider->mediatorDidDismissInterstitial();
    });
    EXPECT_EQ(lines, (std::vector<std::string> { "interstitial will present", "interstitial tapped", "interstitial dismissed" }));
    EXPECT_EQ(results, std::vector<Result> { Result::watched });
    EXPECT_EQ(provider->state(), State::unknown());
    // The dismissal starts the cooldown, not the presentation, and the click in between adds a log
    // line but no result.
    EXPECT_TRUE(provider->timer()->onCooldown());
    EXPECT_EQ(provider->timer()->cooldowns(), 1);

    loop.advance(10); // past the loading time: nothing more
    EXPECT_EQ(results.size(), 1u);
    loop.advance(60);
    EXPECT_FALSE(provider->timer()->onCooldown());
}

TEST_F(InterstitialProviderTest, LoadedAdIsPresentedAfterItsLoad)
{
    ASSERT_TRUE(show());
    EXPECT_EQ(provider->state(), State::loading());
    EXPECT_EQ(mediator->takeCalls(),
        (std::vector<std::string> { "isInterstitialReady level_finished", "cacheInterstitialAd level_finished" }));

    // Two of the five seconds are used, so the load arrives in time. The provider then asks for
    // permission and shows the ad without repeating the readiness question.
    loop.advance(2);
    EXPECT_EQ(printedLines([&] { provider->mediatorDidLoadInterstitial(true); }),
        std::vector<std::string> { "interstitial did load, is precached: true" });
    EXPECT_EQ(provider->state(), State::loaded(true));
    EXPECT_EQ(mediator->takeCalls(),
        (std::vector<std::string> { "canShowInterstitial level_finished", "showInterstitialAd level_finished" }));

    provider->mediatorWillPresentInterstitial();
    // This is 12 s after the request with a loading time of 5 s; once the ad is on screen, only
    // its dismissal ends the request.
    loop.advance(10); // shown longer than the loading time: the request is not timed out
    EXPECT_TRUE(results.empty());
    provider->mediatorDidDismissInterstitial();
    EXPECT_EQ(results, std::vector<Result> { Result::watched });
}

TEST_F(InterstitialProviderTest, FailedLoadEndsWithFailedToLoadOnce)
{
    ASSERT_TRUE(show());
    EXPECT_EQ(printedLines([&] { provider->mediatorDidFailToLoadInterstitial(); }),
        std::vector<std::string> { "interstitial failed to load" });
    EXPECT_EQ(results, std::vector<Result> { Result::failedToLoad });
    EXPECT_EQ(provider->state(), State::unknown());
    // Passes the 5 s mark, so a loading timer that survived the failure would add a timeout as a
    // second result.
    loop.advance(10);
    provider->mediatorDidFailToLoadInterstitial(); // no longer loading: ignored
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(InterstitialProviderTest, SlowLoadTimesOutAndALateAdIsNotShown)
{
    ASSERT_TRUE(show());
    // The deadline is 5 s: at 4.9 s nothing has come, at 5.1 s the request has timed out.
    loop.advance(4.9);
    EXPECT_TRUE(results.empty());
    loop.advance(0.2);
    EXPECT_EQ(results, std::vector<Result> { Result::timeout });
    EXPECT_EQ(provider->state(), State::unknown());

    mediator->takeCalls();
    // The state is no longer loading, so the late ad is ignored: it neither becomes loaded nor
    // leads to a question to the backend.
    provider->mediatorDidLoadInterstitial(false);
    EXPECT_EQ(provider->state(), State::unknown());
    EXPECT_TRUE(mediator->takeCalls().empty());
}

TEST_F(InterstitialProviderTest, SecondRequestCancelsTheFirstAndGetsItsOwnLoadingTime)
{
    std::vector<Result> first;
    ASSERT_TRUE(provider->show(levelFinished, controller, [&](Result result) { first.push_back(result); }));
    loop.advance(4);
    // The first request would end at 5 s. This one starts at 4 s with 2.5 s of its own, so its end
    // is 6.5 s: nothing at 6.4 s, a timeout at 6.6 s. The first is cancelled inside this call,
    // before the new one waits for its ad.
    ASSERT_TRUE(show({ "restart", 2.5, true }));
    EXPECT_EQ(first, std::vector<Result> { Result::cancelled });
    loop.advance(2.4); // past the first request's time, within the second's
    EXPECT_TRUE(results.empty());
    loop.advance(0.2);
    EXPECT_EQ(results, std::vector<Result> { Result::timeout });
    EXPECT_EQ(first.size(), 1u);
}

// Once an ad has loaded, a present step that cannot show still ends the request.
TEST_F(InterstitialProviderTest, LoadedAdThatCannotBeShownEndsWithTimeout)
{
    struct Case {
        const char* name;
        std::function<void(InterstitialProviderTest&)> beforeLoad;
    };
    // Each case spoils one condition between the request and the load, so the provider has to
    // check again when the ad arrives and cannot rely on what held at the request. In the last
    // case the fixture drops its pointer to the controller, and the provider must not have kept it
    // alive.
    const std::vector<Case> cases {
        { "backend refuses", [](auto& t) { t.mediator->interstitialCanShow = false; } },
        { "cooldown started meanwhile", [](auto& t) { t.provider->startCooldown(); } },
        { "presenting screen gone", [](auto& t) { t.controller.reset(); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The events below are called on the provider directly, so the new one need not be
        // registered with the mediator. The controller and the backend's permission are restored
        // as well, because a case may have taken them away.
        provider = InterstitialProvider::create(config, mediator);
        provider->setEnabled(true);
        controller = platform::UIViewController::create();
        mediator->interstitialCanShow = true;
        results.clear();
        ASSERT_TRUE(show());
        c.beforeLoad(*this);
        printedLines([&] { provider->mediatorDidLoadInterstitial(false); });
        // The ad counts as loaded although it could not be shown. The loading timer is still
        // running, and at 5 s it ends the request and returns the state to unknown.
        EXPECT_EQ(provider->state(), State::loaded(false));
        loop.advance(5.1);
        EXPECT_EQ(results, std::vector<Result> { Result::timeout });
        EXPECT_EQ(provider->state(), State::unknown());
    }
}

TEST_F(InterstitialProviderTest, PreloadAsksOnlyWhenEnabledAndIdle)
{
    provider->preload(levelFinished);
    EXPECT_EQ(mediator->takeCalls(), std::vector<std::string> { "cacheInterstitialAd level_finished" });

    ASSERT_TRUE(show());
    mediator->takeCalls();
    provider->preload(levelFinished); // loading
    provider->setEnabled(false);
    // Ends the load, so that being disabled is the only reason left for the next preload to ask
    // nothing.
    provider->mediatorDidFailToLoadInterstitial();
    provider->preload(levelFinished); // disabled
    EXPECT_TRUE(mediator->takeCalls().empty());
}

TEST_F(InterstitialProviderTest, DismissalEndsAnyRequestAndWillPresentHoldsOffTheNext)
{
    // Presented without a request, as far as the provider knows. The next request is refused with
    // a log line, and the dismissal still starts a cooldown although there is nobody to give a
    // result to.
    provider->mediatorWillPresentInterstitial();
    EXPECT_FALSE(printedLines([&] { EXPECT_FALSE(show()); }).empty());
    provider->mediatorDidDismissInterstitial();
    EXPECT_EQ(provider->state(), State::unknown());
    EXPECT_TRUE(results.empty()); // nothing was pending
    EXPECT_EQ(provider->timer()->cooldowns(), 1);
}

TEST_F(InterstitialProviderTest, NoLogLinesWithoutTheLoggingFlag)
{
    config->logging = false;
    // With logging on, a cap of 0 would make the request print its reason, so the silence below
    // comes from the flag.
    config->maximum = 0;
    EXPECT_TRUE(printedLines([&] {
        show();
        provider->mediatorDidLoadInterstitial(false);
        provider->mediatorDidClickInterstitial();
    }).empty());
}

TEST(InterstitialProviderResult, RawValuesAreTheCaseNames)
{
    // The strings are pinned one by one, so renaming a case together with its text fails here.
    EXPECT_EQ(InterstitialProvider::rawValue(Result::failedToLoad), "failedToLoad");
    EXPECT_EQ(InterstitialProvider::rawValue(Result::cancelled), "cancelled");
    EXPECT_EQ(InterstitialProvider::rawValue(Result::timeout), "timeout");
    EXPECT_EQ(InterstitialProvider::rawValue(Result::watched), "watched");
}

} // namespace
