/*
 * Checks how the mediator translates between the game's ad requests and an ad client that speaks
 * in integer types and styles, and how the mock mediator plays its fixed sequences. Requests go
 * down from the mediator to a recording client, which writes each call as text. Events come back
 * up through the receiver methods, wait on the main queue and reach whichever delegate is set when
 * they are delivered, so those tests must run the loop before reading what was heard. Banner
 * events take a shorter way: the decorator passes them to its delegate at once. The last test puts
 * the mock behind the real providers to see how its sequences end a request.
 */
#include "Ads/Sources/AppodealBannerViewDecorator.hpp"
#include "Ads/Sources/AppodealMediator.hpp"
#include "Ads/Sources/InterstitialProvider.hpp"
#include "Ads/Sources/MockAdsMediator.hpp"
#include "Ads/Sources/RewardedVideoProvider.hpp"
#include "platform/foundation/DeviceProfile.hpp"
#include "platform/ui/controllers/UIViewController.hpp"
#include "tests/support/AdsTestSupport.hpp"
#include "tests/support/VirtualMainLoop.hpp"

#include <gtest/gtest.h>

#include <thread>

namespace {

using platform::AdMediationType;

// A banner as the client would hand it out: the test sets its readiness by hand, and loads are
// only counted. No event follows a load by itself; a test sends one through receiver().
class FakeClientBannerView : public platform::AdMediationBannerView {
public:
    static std::shared_ptr<FakeClientBannerView> create(platform::CGSize size)
    {
        return make<FakeClientBannerView>(platform::CGRect::fromXYWH(0, 0, size.width, size.height));
    }
    bool isReady() const override { return ready; }
    void loadAd() override { ++loads; }
    bool ready = false;
    int loads = 0;
};

// Records every call, with the key replaced by whether it was the expected one.
class RecordingAdClient : public platform::AdMediationClient {
public:
    // Turned on by initialize(), so a second initialisation through the mediator finds the client
    // already running.
    bool initialized = false;
    bool ready = true;
    bool showAllowed = true;
    // Kept apart from the recorded lines, so the expected calls can be written without the key and
    // the key is compared on its own.
    std::string appKey;
    std::vector<std::string> calls;
    // The view made last. Tests use it to look behind the decorator and to play the client's side
    // of the banner.
    std::shared_ptr<FakeClientBannerView> lastBanner;
    // Both receivers are held weakly, so being registered here does not keep the mediator alive.
    std::weak_ptr<platform::AdMediationInterstitialReceiver> interstitialReceiver;
    std::weak_ptr<platform::AdMediationRewardedVideoReceiver> rewardedVideoReceiver;

    bool isInitialized(int types) const override
    {
        // Questions are recorded like commands, so an expected list also shows what the mediator
        // asked before it acted.
        record("isInitialized " + std::to_string(types));
        return initialized;
    }
    void setTesting(bool testing) override { record(std::string("setTesting ") + (testing ? "true" : "false")); }
    void setLogLevel(int level) override { record("setLogLevel " + std::to_string(level)); }
    void setAutocache(bool enabled, int types) override
    {
        record(std::string("setAutocache ") + (enabled ? "true " : "false ") + std::to_string(types));
    }
    void initialize(const std::string& key, int types, bool consent) override
    {
        appKey = key;
        initialized = true;
        record("initialize " + std::to_string(types) + (consent ? " consent" : " no consent"));
    }
    void updateConsent(bool granted) override { record(std::string("updateConsent ") + (granted ? "true" : "false")); }
    void setInterstitialReceiver(std::weak_ptr<platform::AdMediationInterstitialReceiver> receiver) override
    {
        interstitialReceiver = receiver;
        record("setInterstitialReceiver");
    }
    void setRewardedVideoReceiver(std::weak_ptr<platform::AdMediationRewardedVideoReceiver> receiver) override
    {
        rewardedVideoReceiver = receiver;
        record("setRewardedVideoReceiver");
    }
    bool isReadyForShow(int style) const override
    {
        record("isReadyForShow " + std::to_string(style));
        return ready;
    }
    bool canShow(int type, const std::string& placement) const override
    {
        record("canShow " + std::to_string(type) + " " + placement);
        return showAllowed;
    }
    // The answer is fixed to success; a test refuses an ad through showAllowed, which canShow()
    // returns. The root controller is noted only as present or absent.
    bool show(int type, const std::string& placement, const std::shared_ptr<platform::UIViewController>& root) override
    {
        record("show " + std::to_string(type) + " " + placement + (root ? " with root" : " without root"));
        return true;
    }
    void cache(int type) override { record("cache " + std::to_string(type)); }
    std::shared_ptr<platform::AdMediationBannerView> makeBannerView(platform::CGSize size) override
    {
        // The size is cut to whole numbers for the text, so 320 by 50 reads "320x50"; the view
        // itself gets the size unchanged.
        record("makeBannerView " + std::to_string(int(size.width)) + "x" + std::to_string(int(size.height)));
        return lastBanner = FakeClientBannerView::create(size);
    }

    // Hands over the lines and leaves the list empty, so each expectation covers just the calls
    // since the previous one.
    std::vector<std::string> takeCalls() { return std::exchange(calls, {}); }

private:
    // The client's questions are const but have to be recorded too. Casting the const away is
    // defined only because the tests create the client as a non-const object; it must not be
    // declared const.
    void record(std::string call) const { const_cast<RecordingAdClient*>(this)->calls.push_back(std::move(call)); }
};

// Records the delegate calls it hears, by name.
class RecordingDelegate : public AdsMediatorInterstitialDelegate, public AdsMediatorRewardedVideoDelegate {
public:
    std::vector<std::string> heard;
    // The precached flag is part of the text because interstitial listeners receive it. The video
    // methods take no arguments, so whatever the client sends with its video events ends at the
    // mediator.
    void mediatorDidLoadInterstitial(bool precached) override { heard.push_back(std::string("didLoadInterstitial ") + (precached ? "true" : "false")); }
    void mediatorDidFailToLoadInterstitial() override { heard.push_back("didFailToLoadInterstitial"); }
    void mediatorWillPresentInterstitial() override { heard.push_back("willPresentInterstitial"); }
    void mediatorDidDismissInterstitial() override { heard.push_back("didDismissInterstitial"); }
    void mediatorDidClickInterstitial() override { heard.push_back("didClickInterstitial"); }
    void mediatorDidLoadRewardedVideo() override { heard.push_back("didLoadRewardedVideo"); }
    void mediatorDidFailToLoadRewardedVideo() override { heard.push_back("didFailToLoadRewardedVideo"); }
    void mediatorWillDismissRewardedVideo() override { heard.push_back("willDismissRewardedVideo"); }
    void mediatorDidFinishRewardedVideo() override { heard.push_back("didFinishRewardedVideo"); }
    void mediatorDidFailToPresentRewardedVideo() override { heard.push_back("didFailToPresentRewardedVideo"); }
    void mediatorDidPresentRewardedVideo() override { heard.push_back("didPresentRewardedVideo"); }
    void mediatorDidClickRewardedVideo() override { heard.push_back("didClickRewardedVideo"); }
};

// Inside RecordingAdClient the member of the same name hides this one. The fixture gives this
// value to the mediator, and a test compares the two to see that it reached the client unchanged.
const std::string appKey(48, 'a');

class AppodealMediatorTest : public testing::Test {
protected:
    // Called by the tests that need it instead of in the setup, so that events arriving before a
    // delegate is set can be tested as well. One object listens for both kinds of ad, which puts
    // their events in a single order.
    void listen()
    {
        mediator->setInterstitialDelegate(delegate);
        mediator->setRewardedVideoDelegate(delegate);
    }

    VirtualMainLoop loop;
    std::shared_ptr<RecordingAdClient> client = std::make_shared<RecordingAdClient>();
    // Creating the mediator makes no call on the client, so tests can compare the recorded list
    // from its first line. The client is declared above because this initialiser uses it.
    std::shared_ptr<AppodealMediator> mediator = AppodealMediator::create(appKey, client);
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
    TestAdsConfig config;
};

TEST_F(AppodealMediatorTest, InitializeCallsTheClientInOrderOnceOnly)
{
    config.testing = true;
    config.logging = true;
    config.autocache = { AdType::interstitial };
    // Consent given before initialisation has to be remembered, since it comes back below as
    // "initialize 21 consent". Whatever this call itself recorded is dropped by the next line.
    mediator->updateConsent(true);
    client->takeCalls();
    EXPECT_TRUE(mediator->initialize(config));
    // The type mask 21 is 1 + 4 + 16, the three ad types together. Autocaching is first switched
    // off for all of them and then on for the configured list, here just 1; the other way round
    // would leave everything off. The receivers are registered last, after the client has been
    // initialised.
    EXPECT_EQ(client->takeCalls(),
        (std::vector<std::string> { "isInitialized 21", "setTesting true", "setLogLevel 31", "setAutocache false 21",
            "setAutocache true 1", "initialize 21 consent", "setInterstitialReceiver", "setRewardedVideoReceiver" }));
    EXPECT_EQ(client->appKey, appKey);
    // The receiver is one base of the mediator, and a base may lie at another address than the
    // whole object, so the pointer is converted to that base before comparing.
    EXPECT_EQ(client->interstitialReceiver.lock().get(), static_cast<platform::AdMediationInterstitialReceiver*>(mediator.get()));

    // The changed setting makes the point clear: the second call only asks whether the client
    // runs, returns false and passes none of the new configuration on.
    config.testing = false;
    EXPECT_FALSE(mediator->initialize(config));
    EXPECT_EQ(client->takeCalls(), std::vector<std::string> { "isInitialized 21" });
}

TEST_F(AppodealMediatorTest, ConsentReachesTheClientAtInitialisationAndAfter)
{
    config.logging = false;
    mediator->initialize(config); // no consent given yet
    // Index 5 is the sixth call, after the question, the testing flag, the log level and the two
    // autocache calls. takeCalls() has emptied the list by then, so the next line sees that
    // nothing else was sent.
    EXPECT_EQ(client->takeCalls().at(5), "initialize 21 no consent");
    EXPECT_EQ(client->takeCalls().size(), 0u);
    // Once the client runs, each change is passed on directly, a withdrawal as well as a grant.
    mediator->updateConsent(true);
    mediator->updateConsent(false);
    EXPECT_EQ(client->takeCalls(), (std::vector<std::string> { "updateConsent true", "updateConsent false" }));
}

TEST_F(AppodealMediatorTest, RequestsMapToTheClientsTypesAndStyles)
{
    auto root = platform::UIViewController::create();
    // Interstitials use 1 and videos 16, both as style and as type. The placement goes along with
    // canShow and show but not with the readiness question or the cache request.
    mediator->isInterstitialReady("level_finished");
    mediator->canShowInterstitial("level_finished");
    mediator->showInterstitialAd(root, "level_finished");
    mediator->cacheInterstitialAd("level_finished");
    mediator->isRewardedVideoReady("hints");
    mediator->canShowRewardedVideo("hints");
    mediator->showRewardedVideoAd(root, "hints");
    mediator->cacheRewardedVideoAd("hints");
    client->showAllowed = false;
    mediator->showRewardedVideoAd(root, "hints"); // refused by the client's check: no show
    // Showing asks canShow itself first, which is why that line comes twice in a row for each
    // kind: once from the direct question and once from the show. The last line stands alone
    // because the client refused.
    EXPECT_EQ(client->takeCalls(),
        (std::vector<std::string> { "isReadyForShow 1", "canShow 1 level_finished", "canShow 1 level_finished",
            "show 1 level_finished with root", "cache 1", "isReadyForShow 16", "canShow 16 hints", "canShow 16 hints",
            "show 16 hints with root", "cache 16", "canShow 16 hints" }));
}

TEST_F(AppodealMediatorTest, EventsReachTheDelegatesOnTheMainQueueInTheirOrder)
{
    listen();
    // The two events sent here, the four from the thread and the six after it must come out as
    // twelve in exactly that order, although they come from different threads.
    mediator->interstitialDidLoad(true);
    mediator->interstitialWillPresent();
    EXPECT_TRUE(delegate->heard.empty()); // not inside the client's call
    std::thread other([&] {
        mediator->rewardedVideoDidLoad(true);
        mediator->rewardedVideoDidPresent();
        mediator->rewardedVideoDidFinish(1, "hint");
        mediator->rewardedVideoWillDismiss(true);
    });
    // Joining before the next event fixes the order between the threads; without it the events
    // below could be queued among those of the thread.
    other.join();
    mediator->interstitialDidFailToLoad();
    mediator->interstitialDidClick();
    mediator->interstitialDidDismiss();
    mediator->rewardedVideoDidFailToLoad();
    // The error stops here: the delegate only hears that presenting failed.
    mediator->rewardedVideoDidFailToPresent(platform::Error("client", 3));
    mediator->rewardedVideoDidClick();
    loop.runUntilIdle();
    EXPECT_EQ(delegate->heard,
        (std::vector<std::string> { "didLoadInterstitial true", "willPresentInterstitial", "didLoadRewardedVideo",
            "didPresentRewardedVideo", "didFinishRewardedVideo", "willDismissRewardedVideo", "didFailToLoadInterstitial",
            "didClickInterstitial", "didDismissInterstitial", "didFailToLoadRewardedVideo", "didFailToPresentRewardedVideo",
            "didClickRewardedVideo" }));
}

TEST_F(AppodealMediatorTest, EventsWithoutADelegateAreDroppedAndTheDelegateIsReadAtDelivery)
{
    mediator->interstitialDidLoad(false);
    // Delivers the event while nobody listens. Setting the delegate afterwards and running the
    // loop again brings nothing, so a dropped event is not kept for a later listener.
    loop.runUntilIdle();
    listen();
    loop.runUntilIdle();
    EXPECT_TRUE(delegate->heard.empty());

    // Queued while one delegate was set, delivered to the one set at delivery.
    mediator->interstitialDidDismiss();
    auto later = std::make_shared<RecordingDelegate>();
    // The dismissal is already queued, so a mediator that picked its delegate when the event came
    // in would still tell the old one.
    mediator->setInterstitialDelegate(later);
    loop.runUntilIdle();
    EXPECT_TRUE(delegate->heard.empty());
    EXPECT_EQ(later->heard, std::vector<std::string> { "didDismissInterstitial" });

    // A delegate gone by delivery: dropped.
    mediator->rewardedVideoDidClick();
    listen();
    // No listener is left to read from, so this last step checks only that delivering the click
    // does not crash.
    delegate.reset();
    loop.runUntilIdle();
}

TEST_F(AppodealMediatorTest, BannerSizeFollowsTheIdiom)
{
    platform::DeviceProfile pad;
    pad.idiom = platform::UserInterfaceIdiom::pad;
    // The profile is shared by the whole process, so the old one is kept and put back at the end.
    // The mediator is not rebuilt between the two checks, which means that it has to read the
    // idiom at each call.
    const auto previous = platform::DeviceProfile::setCurrent(pad);
    EXPECT_EQ(mediator->bannerSize(), (platform::CGSize { 728, 90 }));
    platform::DeviceProfile::setCurrent(platform::DeviceProfile {});
    EXPECT_EQ(mediator->bannerSize(), (platform::CGSize { 320, 50 }));
    platform::DeviceProfile::setCurrent(previous);
}

class RecordingBannerDelegate : public BannerViewDelegate {
public:
    std::vector<std::string> heard;
    // Asks the view for its readiness inside the callback, so the text also shows that the
    // decorator reports the state of the client's banner and passes itself in a usable state.
    void bannerDidLoad(BannerView& view) override { heard.push_back(view.isReady() ? "loaded, ready" : "loaded"); }
    void bannerDidFailToLoad(BannerView&, const platform::Error& error) override { heard.push_back("failed " + error.domain()); }
};

TEST_F(AppodealMediatorTest, BannerDecoratorWrapsTheClientsView)
{
    // The expected 320 by 50 depends on the idiom, so the profile is set here and not taken over
    // from whatever ran before.
    platform::DeviceProfile::setCurrent(platform::DeviceProfile {});
    auto root = platform::UIViewController::create();
    auto view = mediator->makeBannerView(root, std::nullopt);
    ASSERT_NE(view, nullptr);
    auto banner = client->lastBanner;
    EXPECT_EQ(client->takeCalls(), std::vector<std::string> { "makeBannerView 320x50" });
    EXPECT_TRUE(banner->usesSmartSizing());
    EXPECT_EQ(banner->rootViewController(), root);
    EXPECT_EQ(view->rootViewController(), root);
    EXPECT_EQ(banner->placement(), std::nullopt); // absent stays absent
    EXPECT_EQ(view->frame(), platform::CGRect::fromXYWH(0, 0, 320, 50));
    ASSERT_EQ(view->subviews().size(), 1u);
    EXPECT_EQ(view->subviews().front(), banner);
    EXPECT_EQ(view->delegate(), nullptr);
    EXPECT_EQ(banner->loads, 0); // made, not loaded

    view->setPlacement(std::string("game"));
    EXPECT_EQ(banner->placement(), std::optional<std::string>("game"));
    view->loadAd();
    EXPECT_EQ(banner->loads, 1);
    // The origin belongs to the outer view in its parent. The banner has to fill the bounds inside
    // it, so it gets the new size but stays at 0, 0; layoutIfNeeded() applies this without waiting
    // for a turn of the loop.
    view->setFrame(platform::CGRect::fromXYWH(10, 10, 390, 60));
    view->layoutIfNeeded();
    EXPECT_EQ(banner->frame(), platform::CGRect::fromXYWH(0, 0, 390, 60));

    auto bannerDelegate = std::make_shared<RecordingBannerDelegate>();
    view->setDelegate(bannerDelegate);
    banner->ready = true;
    // Sent as the client would send them. The loop is not run before the check, so the decorator
    // has to call its delegate within the event, unlike the mediator with its queued ones.
    banner->receiver()->bannerDidLoad(true);
    banner->receiver()->bannerDidFailToLoad(platform::Error("client", 1));
    EXPECT_EQ(bannerDelegate->heard, (std::vector<std::string> { "loaded, ready", "failed client" })); // at once

    auto named = mediator->makeBannerView(root, std::string("level"));
    EXPECT_EQ(named->placement(), std::optional<std::string>("level"));
}

TEST(MockAdsMediator, AnswersYesAndPlaysItsSequencesSynchronously)
{
    // The test has no main loop at all, so what the delegate hears must come from inside the cache
    // and show calls.
    MockAdsMediator mock;
    auto delegate = std::make_shared<RecordingDelegate>();
    mock.setInterstitialDelegate(delegate);
    mock.setRewardedVideoDelegate(delegate);
    TestAdsConfig config;
    EXPECT_TRUE(mock.initialize(config));
    // A repeated initialisation is answered with true again, where the Appodeal mediator answers
    // false.
    EXPECT_TRUE(mock.initialize(config));
    EXPECT_TRUE(mock.isInterstitialReady("x") && mock.canShowInterstitial("x"));
    EXPECT_TRUE(mock.isRewardedVideoReady("x") && mock.canShowRewardedVideo("x"));
    EXPECT_EQ(mock.bannerSize(), (platform::CGSize { 320, 50 }));
    EXPECT_EQ(mock.makeBannerView(nullptr, std::nullopt), nullptr);

    mock.cacheInterstitialAd("x");
    mock.showInterstitialAd(nullptr, "x");
    mock.cacheRewardedVideoAd("x");
    mock.showRewardedVideoAd(nullptr, "x");
    // For the video, the dismissal comes before the finish. That order decides the result of a
    // real provider behind the mock, as the next test shows.
    EXPECT_EQ(delegate->heard,
        (std::vector<std::string> { "didLoadInterstitial false", "willPresentInterstitial", "didDismissInterstitial",
            "didLoadRewardedVideo", "didPresentRewardedVideo", "willDismissRewardedVideo", "didFinishRewardedVideo" }));
}

TEST(MockAdsMediator, BehindTheProvidersAVideoEndsClosedAndAnInterstitialWatched)
{
    VirtualMainLoop loop;
    ActiveApplication application;
    auto config = std::make_shared<TestAdsConfig>();
    config->logging = false;
    auto mock = std::make_shared<MockAdsMediator>();
    auto interstitial = InterstitialProvider::create(config, mock);
    auto rewarded = RewardedVideoProvider::create(config, mock);
    interstitial->setEnabled(true);
    rewarded->setEnabled(true);
    mock->setInterstitialDelegate(interstitial);
    mock->setRewardedVideoDelegate(rewarded);
    auto root = platform::UIViewController::create();

    std::vector<std::string> results;
    // The mock says that an ad is ready and then presents and dismisses it within the show call,
    // so the interstitial ends as watched. The video is announced as dismissed before it is
    // finished, so its provider reports it as closed.
    interstitial->show({ "restart", 2.5, true }, root, [&](auto result) { results.emplace_back(InterstitialProvider::rawValue(result)); });
    rewarded->show({ "hints", 20 }, root, [&](auto result) { results.emplace_back(RewardedVideoProvider::rawValue(result)); });
    // Goes beyond the 2.5 and the 20 of the two placements, so a request that ended but left a
    // timer behind would show up as an extra result.
    loop.advance(30);
    EXPECT_EQ(results, (std::vector<std::string> { "watched", "closed" }));
}

} // namespace
