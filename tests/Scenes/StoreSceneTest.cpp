/*
 * Takes the store scene from presentation to dismissal over a plain root screen and checks what it
 * asks of its services and its delegate. The recording services and the recording delegate write
 * text lines into the same `calls` list, so one comparison covers both the content and the order
 * of events. Transitions take time, so the tests advance the UI by 1 before they check what
 * follows one. Two tests use the live services, in part or in whole, and look at the screens
 * presented instead.
 */
#include "Sources/Scenes/Store/StoreScene.hpp"

#include "Sources/Scenes/Banner/AlertedRewardViewController.hpp"
#include "Sources/Scenes/Game/HintStorePresentation.hpp"

#include "Sources/Services/AppWorld/AppWorld.hpp"
#include "UtilsCore/Sources/Interface/NavigationBar/NavigationBarButtonItem.hpp"
#include "tests/support/HeadlessUI.hpp"
#include "tests/support/Snapshots.hpp"
#include "tests/support/UITestSupport.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

// A store over a plain screen, with services that write each call the store makes into
// `calls`, one line each, in order.
class StoreSceneTest : public testing::Test {
protected:
    StoreSceneTest()
    {
        ui.window().setRootViewController(root);
        ui.loop().runUntilIdle();
    }
    // The hint count belongs to the shared app settings, so a value set by one test would
    // otherwise carry over to the next.
    ~StoreSceneTest() override { hints = savedHints; }

    StoreSceneServices services()
    {
        // The lambdas fill the struct by position, so their order has to follow its fields. They
        // capture the fixture, which must outlive any scene that calls them.
        return {
            [this](const std::string& name, const std::map<std::string, std::string>& parameters) {
                // The map yields its keys in sorted order, so the same event gives the same line
                // each time, such as "Store Opened Source=Gallery".
                std::string line = name;
                for (const auto& [key, value] : parameters)
                    line += " " + key + "=" + value;
                calls.push_back(line);
            },
            [this](int amount, const RewardedVideoPlacement& placement, const std::shared_ptr<UIViewController>& from) {
                // The cast drops the decimals, so a loading time of 20.0 is written as "20".
                // `scene` is read at the time of the call, so it must already hold the store when
                // an offer is tapped.
                calls.push_back("rewarded hints " + std::to_string(amount) + " " + placement.name + " "
                    + std::to_string(static_cast<int>(placement.allowedLoadingTime)) + (from == scene ? " over the store" : " elsewhere"));
            },
            [this] { return interstitialOnStoreClose; },
            [this](const InterstitialPlacement& placement) {
                // `std::to_string(2.5)` gives "2.500000", and its first three characters are
                // "2.5". A time of 10 or more would lose its decimals here.
                calls.push_back("interstitial " + placement.name + " " + std::to_string(placement.allowedLoadingTime).substr(0, 3)
                    + (placement.isEnabled ? " enabled" : " disabled"));
            },
        };
    }

    // Presents a store as its openers do and lets its transition end.
    void open(const std::string& source)
    {
        scene = StoreScene::create({ source }, services());
        scene->setModalPresentationStyle(UIModalPresentationStyle::overFullScreen);
        root->present(scene, true);
        // Until the transition has ended, taps and checks on the store would meet a screen still
        // on its way in.
        ui.advance(1);
    }
    void tap(const UIView& view)
    {
        const CGRect frame = view.convertRectTo(view.bounds(), nullptr);
        ui.screen().tap({ frame.midX(), frame.midY() });
    }
    // Closes through the button in the bar, not by calling `close()`, so the button's wiring is
    // tested as well.
    void tapClose()
    {
        tap(*std::dynamic_pointer_cast<NavigationBarButtonItem>(scene->storeViewController()->navigationBar()->leftItem())->button());
    }
    void tapOffer()
    {
        auto row = scene->storeViewController()->offersStackView()->arrangedSubviews().at(0);
        tap(*std::dynamic_pointer_cast<StoreOfferCellView>(row)->button());
    }

    HeadlessUI ui;
    std::shared_ptr<BaseViewController> root = BaseViewController::create(Background::color(UIColor(0.55, 0.75, 0.9, 1)));
    std::shared_ptr<StoreScene> scene;
    std::vector<std::string> calls;
    // Read each time the store asks for the flag, so a test can change it without making new
    // services.
    bool interstitialOnStoreClose = true;
    UserDefaultsBacked<int>& hints = AppWorld::shared().settings.app->hints;
    // Members are initialised in order, so this must stay below `hints`, through which it reads
    // the count.
    const int savedHints = hints.value();
};

// Adds its line to the fixture's list, which places the delegate's call among those of the
// services.
struct RecordingSceneDelegate final : StoreSceneDelegate {
    explicit RecordingSceneDelegate(std::vector<std::string>& calls)
        : calls(calls)
    {
    }
    void storeSceneDidClose(StoreScene& scene) override
    {
        // A presenting controller that is already gone means the dismissal was over when the
        // delegate was told.
        calls.push_back("delegate: closed, " + std::string(scene.presentingViewController() ? "still shown" : "dismissed"));
    }
    // Only a reference: the list must outlive the delegate.
    std::vector<std::string>& calls;
};

} // namespace

TEST_F(StoreSceneTest, OpeningAndClosingReportTheSourceThenAskForTheInterstitial)
{
    for (const std::string source : { "Gallery", "Game", "No Hints Popup" }) {
        SCOPED_TRACE(source);
        // The three rounds share one fixture, so the lines of the round before have to go first.
        calls.clear();
        open(source);
        EXPECT_EQ(root->presentedViewController(), scene);
        EXPECT_EQ(scene->rootViewController(), scene->storeViewController());
        EXPECT_EQ(StoreScene::lastSource(), source);
        // The local pointer keeps the delegate alive until the end of the round. It is set after
        // opening, so it can report nothing but the close.
        auto delegate = std::make_shared<RecordingSceneDelegate>(calls);
        scene->setDelegate(delegate);

        scene->storeViewController()->close();
        EXPECT_EQ(calls, (std::vector<std::string> { "Store Opened Source=" + source, "Store Closed Source=" + source }))
            << "the interstitial waits for the dismissal";
        ui.advance(1);
        EXPECT_EQ(root->presentedViewController(), nullptr);
        // The delegate hears of the close before the interstitial is requested.
        EXPECT_EQ(calls,
            (std::vector<std::string> { "Store Opened Source=" + source, "Store Closed Source=" + source,
                "delegate: closed, dismissed", "interstitial store_closed 2.5 enabled" }));
    }
}

TEST_F(StoreSceneTest, WithTheRemoteFlagOffTheCloseStillAsksWithADisabledPlacement)
{
    // The flag does not stop the request; it travels inside the placement as "disabled".
    interstitialOnStoreClose = false;
    open("Gallery");
    tapClose();
    ui.advance(1);
    EXPECT_EQ(calls.back(), "interstitial store_closed 2.5 disabled");
}

TEST_F(StoreSceneTest, EachChoiceOfTheOfferAsksForAVideoOverTheStoreWhichStaysOpen)
{
    open("Game");
    tapOffer();
    tapOffer();
    EXPECT_EQ(root->presentedViewController(), scene);
    const std::string shown = "rewarded hints 1 store_hints 20 over the store";
    // Two taps give two equal requests, so the scene neither merges repeats nor closes after the
    // first.
    EXPECT_EQ(calls, (std::vector<std::string> { "Store Opened Source=Game", shown, shown }));
}

TEST_F(StoreSceneTest, TheOfferGoesThroughTheGamesRewardedVideoScreen)
{
    // The live presenter of rewarded hints; only the events and the interstitial are recorded.
    hints = 3;
    // The live services are copied and only two of them replaced, so the presenter of the rewarded
    // video is the real one.
    auto live = StoreSceneServices::live();
    auto recording = services();
    live.send = recording.send;
    live.showInterstitial = recording.showInterstitial;
    scene = StoreScene::create({ "Gallery" }, live);
    scene->setModalPresentationStyle(UIModalPresentationStyle::overFullScreen);
    root->present(scene, true);
    ui.advance(1);

    tapOffer();
    auto video = std::dynamic_pointer_cast<AlertedRewardViewController>(scene->presentedViewController());
    ASSERT_TRUE(video) << "the rewarded-video screen over the store";
    EXPECT_EQ(video->placement(), (RewardedVideoPlacement { "store_hints", 20.0 }));
    const auto& control = scene->storeViewController()->hintsControl();
    // Its outcomes, as the video reports them: closed early gives nothing, watched one hint.
    video->completion()(AlertedRewardViewController::Result::closed);
    // The outcomes are passed in by hand and no video plays. Closed leaves the count at 3, then
    // rewarded makes it 3 + 1 = 4.
    EXPECT_EQ(hints.value(), 3);
    video->completion()(AlertedRewardViewController::Result::rewarded);
    EXPECT_EQ(hints.value(), 4);
    // The store's own counter follows the reward while the store is still open beneath the video
    // screen.
    EXPECT_EQ(control->amount(), 4);
}

TEST_F(StoreSceneTest, TheGameOpensARealStoreOverTheWholeScreen)
{
    presentHintStore(root, "No Hints Popup");
    auto store = std::dynamic_pointer_cast<StoreScene>(root->presentedViewController());
    ASSERT_TRUE(store);
    EXPECT_EQ(store->placement().name, "No Hints Popup");
    EXPECT_EQ(store->modalPresentationStyle(), UIModalPresentationStyle::overFullScreen);
    // The coordinator exists only during a transition, so it has to be read before the UI is
    // advanced.
    auto transition = store->transitionCoordinator();
    ASSERT_TRUE(transition);
    EXPECT_TRUE(transition->isAnimated());
    ui.advance(1);
    EXPECT_EQ(StoreScene::lastSource(), "No Hints Popup");
    // A presentation over the full screen leaves the presenter's view in the window, whereas a
    // plain full-screen one would take it out.
    EXPECT_NE(root->view()->window(), nullptr) << "the screen below stays";

    // Closed with the live services while the ads have no screen yet (no root scene in
    // this test): the store goes and no interstitial is asked for.
    store->storeViewController()->close();
    ui.advance(1);
    EXPECT_EQ(root->presentedViewController(), nullptr);

    // Nothing to present from: nothing happens.
    EXPECT_EQ(StoreScene::present(nullptr, { "Gallery" }), nullptr);
}

TEST_F(StoreSceneTest, DrawsTheStoreForReview)
{
    // A fixed count keeps the picture independent of what happens to be stored.
    hints = 3;
    open("Gallery");
    const auto shot = *ui.screen().snapshot();
    ASSERT_TRUE(writeSnapshot(shot, "store.png"));
    // The badge above the canvas's top edge and the offer row on the canvas are drawn.
    const auto& store = *scene->storeViewController();
    const auto onWindow = [](const UIView& view) { return view.convertRectTo(view.bounds(), nullptr); };
    const CGRect badge = onWindow(*store.badgeView());
    const CGRect canvas = onWindow(*store.canvas());
    // The badge must rise above the canvas, or the strip checked next would have no height.
    // Looking only at that strip keeps ink on the canvas from passing for the badge.
    ASSERT_LT(badge.minY(), canvas.minY());
    EXPECT_TRUE(pixels::anyIn(shot, CGRect::fromXYWH(badge.minX(), badge.minY(), badge.width(), canvas.minY() - badge.minY()), 2,
        pixels::isInk))
        << "the badge";
    EXPECT_TRUE(pixels::anyIn(shot, onWindow(*store.offersStackView()->arrangedSubviews().at(0)), 2, pixels::isInk))
        << "the offer row";
}
