#include "Sources/Scenes/Banner/AlertedRewardViewController.hpp"

#include "Ads/Sources/AdsService.hpp"
#include "Ads/Sources/InterstitialProvider.hpp"
#include "Sources/Common/Extensions/Alert+Factory.hpp"
#include "Sources/Generated/Strings.hpp"
#include "platform/ui/controllers/UIAlertController.hpp"
#include "tests/support/AdsTestSupport.hpp"
#include "tests/support/ControllerTestFixture.hpp"
#include "tests/support/RecordingErrorTracker.hpp"

#include <gtest/gtest.h>

using namespace platform;
using Result = AlertedRewardViewController::Result;
using VideoResult = RewardedVideoProvider::Result;

namespace {

// The offer screen over a root screen, on an ads service over a scripted mediator; every
// reported result is recorded with whether the screen was still presented then.
class AlertedRewardViewControllerTest : public ControllerTestFixture {
public:
    AlertedRewardViewControllerTest()
    {
        config->logging = false;
        ads->setEnabled(true);
        ads->start();
        mediator->rewardedVideoReady = true;
        window->setRootViewController(root);
        loop.runUntilIdle();
    }

    AlertedRewardViewController::Services services()
    {
        return {
            [this] { return ads; },
            { [this](const std::string& name, const std::map<std::string, std::string>&) { events.push_back(name); },
                [] { return true; }, [] { return std::shared_ptr<SoundService>(); } },
            [this] { return reachability; },
            [this] { return skips; },
        };
    }

    // Presents the offer as its presenter does and lets it ask for the video.
    void offer()
    {
        screen = AlertedRewardViewController::create(
            [this](Result result) {
                results.push_back(result);
                presentedAtEnd.push_back(root->presentedViewController() != nullptr);
            },
            LoadingView::create(), { "hints", 20 }, services());
        screen->setModalPresentationStyle(UIModalPresentationStyle::overCurrentContext);
        std::weak_ptr<AlertedRewardViewController> weak = screen;
        root->present(screen, false, [weak] {
            if (auto screen = weak.lock())
                screen->showRewardedVideo();
        });
        loop.runUntilIdle();
    }

    // The failure alert over the offer screen (found through the root: the screen may be
    // held by nothing but its presentation).
    std::shared_ptr<UIAlertController> alert() const
    {
        auto shown = root->presentedViewController();
        return shown ? std::dynamic_pointer_cast<UIAlertController>(shown->presentedViewController()) : nullptr;
    }

    // Taps "Cancel" (false) or "Retry" (true) on the alert on screen.
    void answer(bool retry)
    {
        auto shown = alert();
        ASSERT_TRUE(shown);
        shown->tapAction(shown->actions()[retry ? 1 : 0]);
        loop.advance(1);
    }

    void advance(double seconds) { loop.advance(seconds); }

    void watchToTheEnd()
    {
        ads->rewardedVideo()->mediatorDidFinishRewardedVideo();
        ads->rewardedVideo()->mediatorWillDismissRewardedVideo();
        loop.advance(1);
    }

    int videoRequests() const
    {
        return static_cast<int>(std::count(mediator->calls.begin(), mediator->calls.end(), "showRewardedVideoAd hints"));
    }

    ActiveApplication application;
    std::shared_ptr<TestAdsConfig> config = std::make_shared<TestAdsConfig>();
    std::shared_ptr<ScriptedAdsMediator> mediator = std::make_shared<ScriptedAdsMediator>();
    std::shared_ptr<AdsService> ads = AdsService::create(config, mediator);
    std::shared_ptr<BaseViewController> root = BaseViewController::create();
    std::shared_ptr<AlertedRewardViewController> screen;
    ReachabilityStatus reachability = ReachabilityStatus::reachable;
    bool skips = false;
    std::vector<std::string> events;
    std::vector<Result> results;
    std::vector<bool> presentedAtEnd;
};

} // namespace

TEST_F(AlertedRewardViewControllerTest, CoversTheScreenAndPreloadsThePlacement)
{
    offer();
    EXPECT_EQ(root->presentedViewController(), screen);
    EXPECT_EQ(screen->loadingView()->superview(), screen->view().get());
    EXPECT_EQ(screen->loadingView()->frame(), screen->view()->bounds());
    EXPECT_EQ(screen->view()->backgroundColor(), UIColor::clear());
    EXPECT_TRUE(screen->backgroundView()->isHidden());
    EXPECT_NE(std::find(mediator->calls.begin(), mediator->calls.end(), "isRewardedVideoReady hints"), mediator->calls.end());
}

TEST_F(AlertedRewardViewControllerTest, EachFlowEndsOnceAfterTheDismissal)
{
    struct Flow {
        const char* what;
        std::function<void(AlertedRewardViewControllerTest&)> play;
        Result result;
        int requests;
    };
    const std::vector<Flow> flows {
        { "watched to the end", [](auto& t) { t.watchToTheEnd(); }, Result::rewarded, 1 },
        { "closed early, retried, then watched",
            [](auto& t) {
                t.ads->rewardedVideo()->mediatorWillDismissRewardedVideo();
                t.advance(1);
                ASSERT_TRUE(t.alert());
                EXPECT_EQ(t.alert()->message(), Strings::General::rewardedVideoClosed());
                EXPECT_TRUE(t.results.empty()) << "the overlay waits under the alert";
                t.answer(true);
                t.watchToTheEnd();
            },
            Result::rewarded, 2 },
        { "closed early, then cancelled",
            [](auto& t) {
                t.ads->rewardedVideo()->mediatorWillDismissRewardedVideo();
                t.advance(1);
                t.answer(false);
            },
            Result::closed, 1 },
        { "failed to load while offline, then cancelled",
            [](auto& t) {
                t.reachability = ReachabilityStatus::unreachable;
                t.ads->rewardedVideo()->mediatorDidFailToPresentRewardedVideo();
                t.advance(1);
                ASSERT_TRUE(t.alert());
                EXPECT_EQ(t.alert()->message(), Strings::General::noInternet());
                t.answer(false);
            },
            Result::closed, 1 },
    };
    for (const auto& flow : flows) {
        SCOPED_TRACE(flow.what);
        mediator->calls.clear();
        results.clear();
        presentedAtEnd.clear();
        offer();
        // As in the game, only the presentation holds the screen from here on.
        std::weak_ptr<AlertedRewardViewController> offered = std::exchange(screen, nullptr);
        flow.play(*this);
        loop.advance(1);
        EXPECT_TRUE(offered.expired());
        EXPECT_EQ(results, std::vector<Result> { flow.result });
        EXPECT_EQ(presentedAtEnd, std::vector<bool> { false }) << "the completion comes after the dismissal";
        EXPECT_EQ(root->presentedViewController(), nullptr);
        EXPECT_EQ(videoRequests(), flow.requests);
    }
}

TEST_F(AlertedRewardViewControllerTest, ARefusedVideoGetsTheAlertInsteadOfAnEndlessOverlay)
{
    ads->setEnabled(false); // the service refuses every request
    offer();
    auto shown = alert();
    ASSERT_TRUE(shown) << "failedToPresent leads to the failure alert";
    EXPECT_EQ(shown->message(), Strings::General::rewardedVideoNoFill());
    EXPECT_EQ(events, std::vector<std::string> { "Rewarded Video" });
    answer(false);
    EXPECT_EQ(results, std::vector<Result> { Result::closed });
    EXPECT_EQ(root->presentedViewController(), nullptr);
}

TEST_F(AlertedRewardViewControllerTest, AnAdAlreadyOnScreenGetsTheAlertWithoutARequest)
{
    ads->interstitial()->mediatorWillPresentInterstitial();
    ASSERT_EQ(ads->interstitial()->state(), InterstitialProvider::State::presented());
    mediator->calls.clear();
    offer();
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->message(), Strings::General::rewardedVideoNoFill());
    EXPECT_EQ(videoRequests(), 0);
    EXPECT_TRUE(events.empty());
}

TEST_F(AlertedRewardViewControllerTest, TheSkipTweakRewardsAtOnceWithoutAVideo)
{
    skips = true;
    mediator->calls.clear();
    offer();
    EXPECT_EQ(results, std::vector<Result> { Result::rewarded });
    EXPECT_EQ(presentedAtEnd, std::vector<bool> { false });
    EXPECT_EQ(videoRequests(), 0);
    EXPECT_TRUE(events.empty());
}

TEST(RewardedVideoFailureAlert, TextsFollowTheResultAndTheNetwork)
{
    struct Row {
        VideoResult result;
        ReachabilityStatus reachability;
        std::string message;
    };
    const Row rows[] = {
        { VideoResult::closed, ReachabilityStatus::unreachable, Strings::General::rewardedVideoClosed() },
        { VideoResult::cancelled, ReachabilityStatus::reachable, Strings::General::rewardedVideoNoFill() },
        { VideoResult::timeout, ReachabilityStatus::unreachable, Strings::General::noInternet() },
        { VideoResult::failedToLoad, ReachabilityStatus::reachable, Strings::General::rewardedVideoNoFill() },
        { VideoResult::failedToLoad, ReachabilityStatus::unreachable, Strings::General::noInternet() },
        { VideoResult::failedToPresent, ReachabilityStatus::unreachable, Strings::General::noInternet() },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(RewardedVideoProvider::rawValue(row.result));
        auto alert = rewardedVideoFailure(row.result, [](bool) { }, row.reachability);
        EXPECT_EQ(alert->title(), Strings::General::oops());
        EXPECT_EQ(alert->message(), row.message);
        ASSERT_EQ(alert->actions().size(), 2u);
        EXPECT_EQ(alert->actions()[0]->title(), Strings::General::cancel());
        EXPECT_EQ(alert->actions()[1]->title(), Strings::General::retry());
        EXPECT_EQ(alert->preferredAction(), alert->actions()[1]);
    }

    ScopedErrorTracker tracker;
    auto alert = rewardedVideoFailure(VideoResult::watched, [](bool) { }, ReachabilityStatus::reachable);
    EXPECT_EQ(alert->message(), std::nullopt);
    ASSERT_EQ(tracker->count(), 1u);
    EXPECT_NE(tracker->domains().front().find("Invalid Result"), std::string::npos) << tracker->domains().front();
}
