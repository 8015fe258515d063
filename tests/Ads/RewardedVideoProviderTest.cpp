#include "Ads/Sources/RewardedVideoProvider.hpp"
#include "platform/ui/controllers/UIViewController.hpp"
#include "tests/support/AdsTestSupport.hpp"
#include "tests/support/VirtualMainLoop.hpp"

#include <gtest/gtest.h>

namespace {

using Result = RewardedVideoProvider::Result;
using State = RewardedVideoProvider::State;

const RewardedVideoPlacement hints { "hints", 20.0 };

class RewardedVideoProviderTest : public testing::Test {
public:
    RewardedVideoProviderTest()
    {
        provider->setEnabled(true);
        mediator->setRewardedVideoDelegate(provider);
        mediator->takeCalls();
    }

    bool show(std::vector<Result>& into)
    {
        return provider->show(hints, controller, [&into](Result result) { into.push_back(result); });
    }
    bool show() { return show(results); }

    // A video on screen, shown from a ready ad.
    void presentReadyVideo()
    {
        mediator->rewardedVideoReady = true;
        ASSERT_TRUE(show());
        ASSERT_EQ(provider->state(), State::presented(false));
        mediator->takeCalls();
    }

    VirtualMainLoop loop;
    ActiveApplication application;
    std::shared_ptr<TestAdsConfig> config = std::make_shared<TestAdsConfig>();
    std::shared_ptr<ScriptedAdsMediator> mediator = std::make_shared<ScriptedAdsMediator>();
    std::shared_ptr<RewardedVideoProvider> provider = RewardedVideoProvider::create(config, mediator);
    std::shared_ptr<platform::UIViewController> controller = platform::UIViewController::create();
    std::vector<Result> results;
};

TEST_F(RewardedVideoProviderTest, DisabledProviderRefusesAndCallsNothing)
{
    provider->setEnabled(false);
    EXPECT_FALSE(show());
    loop.advance(30);
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(mediator->takeCalls().empty());
}

TEST_F(RewardedVideoProviderTest, ReadyVideoPlaysAndEndsByTheOrderOfFinishAndDismiss)
{
    struct Case {
        const char* name;
        bool finishFirst;
        Result result;
    };
    for (const auto& c : { Case { "finished, then dismissed", true, Result::watched }, Case { "dismissed alone", false, Result::closed } }) {
        SCOPED_TRACE(c.name);
        results.clear();
        presentReadyVideo();
        std::vector<std::string> expected { "rewarded video presented" };
        const auto lines = printedLines([&] {
            provider->mediatorDidPresentRewardedVideo();
            if (c.finishFirst) {
                provider->mediatorDidFinishRewardedVideo();
                EXPECT_EQ(provider->state(), State::presented(true));
            }
            provider->mediatorWillDismissRewardedVideo();
        });
        if (c.finishFirst)
            expected.push_back("rewarded video watched");
        expected.push_back("rewarded video will dismiss");
        EXPECT_EQ(lines, expected);
        EXPECT_EQ(results, std::vector<Result> { c.result });
        EXPECT_EQ(provider->state(), State::unknown());
        loop.advance(30); // the loading timer that fires later changes nothing
        EXPECT_EQ(results.size(), 1u);
    }
}

TEST_F(RewardedVideoProviderTest, LoadedVideoIsPresentedAfterItsLoad)
{
    ASSERT_TRUE(show());
    EXPECT_EQ(provider->state(), State::loading());
    EXPECT_EQ(mediator->takeCalls(), (std::vector<std::string> { "isRewardedVideoReady hints", "cacheRewardedVideoAd hints" }));
    EXPECT_EQ(printedLines([&] { provider->mediatorDidLoadRewardedVideo(); }), std::vector<std::string> { "rewarded video loaded" });
    EXPECT_EQ(provider->state(), State::presented(false));
    EXPECT_EQ(mediator->takeCalls(), (std::vector<std::string> { "canShowRewardedVideo hints", "showRewardedVideoAd hints" }));
    loop.advance(30); // a video that plays past the loading time is not timed out
    provider->mediatorDidFinishRewardedVideo();
    provider->mediatorWillDismissRewardedVideo();
    EXPECT_EQ(results, std::vector<Result> { Result::watched });
}

TEST_F(RewardedVideoProviderTest, FailuresEndTheRequestOnce)
{
    // Load failure.
    ASSERT_TRUE(show());
    EXPECT_EQ(printedLines([&] { provider->mediatorDidFailToLoadRewardedVideo(); }),
        std::vector<std::string> { "rewarded video failed to load" });
    EXPECT_EQ(results, std::vector<Result> { Result::failedToLoad });
    EXPECT_EQ(provider->state(), State::unknown());

    // Timeout; a late load is ignored.
    results.clear();
    ASSERT_TRUE(show());
    loop.advance(19.9);
    EXPECT_TRUE(results.empty());
    loop.advance(0.2);
    EXPECT_EQ(results, std::vector<Result> { Result::timeout });
    mediator->takeCalls();
    provider->mediatorDidLoadRewardedVideo();
    EXPECT_EQ(provider->state(), State::unknown());
    EXPECT_TRUE(mediator->takeCalls().empty());

    // The backend fails to present.
    results.clear();
    presentReadyVideo();
    EXPECT_EQ(printedLines([&] { provider->mediatorDidFailToPresentRewardedVideo(); }),
        std::vector<std::string> { "rewarded video failed to present" });
    EXPECT_EQ(results, std::vector<Result> { Result::failedToPresent });
    EXPECT_EQ(provider->state(), State::unknown());
    loop.advance(30);
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(RewardedVideoProviderTest, PresentStepRefusedEndsWithFailedToPresentAndKeepsTheState)
{
    struct Case {
        const char* name;
        std::function<void(RewardedVideoProviderTest&)> arrange;
    };
    const std::vector<Case> cases {
        { "application inactive", [](auto&) { platform::UIApplication::shared().resignActive(); } },
        // The backend would not show it and would send no event: the request must not wait
        // on screen for ever.
        { "backend cannot show", [](auto& t) { t.mediator->rewardedVideoCanShow = false; } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ActiveApplication active;
        mediator->rewardedVideoCanShow = true;
        results.clear();
        ASSERT_TRUE(show());
        c.arrange(*this);
        mediator->takeCalls();
        provider->mediatorDidLoadRewardedVideo();
        EXPECT_EQ(results, std::vector<Result> { Result::failedToPresent });
        EXPECT_EQ(provider->state(), State::loaded());
        for (const auto& call : mediator->takeCalls())
            EXPECT_NE(call, "showRewardedVideoAd hints");
        loop.advance(30);
        EXPECT_EQ(results.size(), 1u);
    }
}

TEST_F(RewardedVideoProviderTest, RequestWhileAVideoIsOnScreenIsRefusedAndThePendingOneStillEnds)
{
    presentReadyVideo();
    std::vector<Result> second;
    EXPECT_FALSE(show(second));
    EXPECT_TRUE(mediator->takeCalls().empty());
    provider->mediatorDidFinishRewardedVideo();
    provider->mediatorWillDismissRewardedVideo();
    EXPECT_EQ(results, std::vector<Result> { Result::watched });
    EXPECT_TRUE(second.empty());
}

TEST_F(RewardedVideoProviderTest, NewRequestOrCancelEndsAPendingLoadWithCancelled)
{
    std::vector<Result> first;
    ASSERT_TRUE(show(first));
    ASSERT_TRUE(show());
    EXPECT_EQ(first, std::vector<Result> { Result::cancelled });
    EXPECT_EQ(provider->state(), State::loading());

    EXPECT_TRUE(provider->cancel());
    EXPECT_EQ(results, std::vector<Result> { Result::cancelled });
    EXPECT_EQ(provider->state(), State::unknown());

    results.clear();
    presentReadyVideo();
    EXPECT_FALSE(provider->cancel());
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(provider->state(), State::presented(false));
}

TEST_F(RewardedVideoProviderTest, EventsOutsideTheirStatesChangeNothing)
{
    const auto lines = printedLines([&] {
        provider->mediatorDidLoadRewardedVideo();
        provider->mediatorDidFinishRewardedVideo();
        provider->mediatorWillDismissRewardedVideo();
        provider->mediatorDidFailToPresentRewardedVideo();
        provider->mediatorDidClickRewardedVideo();
    });
    EXPECT_EQ(lines,
        (std::vector<std::string> { "rewarded video loaded", "rewarded video watched", "rewarded video will dismiss",
            "rewarded video failed to present", "rewarded video clicked" }));
    EXPECT_EQ(provider->state(), State::unknown());
}

TEST_F(RewardedVideoProviderTest, PreloadAsksOnlyWhenEnabledAndIdle)
{
    provider->preload(hints);
    EXPECT_EQ(mediator->takeCalls(), std::vector<std::string> { "cacheRewardedVideoAd hints" });
    ASSERT_TRUE(show());
    mediator->takeCalls();
    provider->preload(hints);
    provider->setEnabled(false);
    provider->cancel();
    provider->preload(hints);
    EXPECT_TRUE(mediator->takeCalls().empty());
}

TEST(RewardedVideoProviderResult, RawValuesAreTheCaseNames)
{
    EXPECT_EQ(RewardedVideoProvider::rawValue(Result::watched), "watched");
    EXPECT_EQ(RewardedVideoProvider::rawValue(Result::closed), "closed");
    EXPECT_EQ(RewardedVideoProvider::rawValue(Result::cancelled), "cancelled");
    EXPECT_EQ(RewardedVideoProvider::rawValue(Result::timeout), "timeout");
    EXPECT_EQ(RewardedVideoProvider::rawValue(Result::failedToLoad), "failedToLoad");
    EXPECT_EQ(RewardedVideoProvider::rawValue(Result::failedToPresent), "failedToPresent");
}

} // namespace
