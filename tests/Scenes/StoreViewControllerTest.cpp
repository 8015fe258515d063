/*
 * Shows the store's screen as the root of a headless window and checks its layout, its bar, its
 * taps and its response to new offers. `StoreScreen` prepares the window for a device profile,
 * stores a hint count of 3 and attaches a recording delegate, then runs the loop and a layout pass
 * so that frames can be read at once. Frames are compared in window coordinates. The count lives
 * in the shared app settings, and the old value returns when the `StoreScreen` is destroyed.
 */
#include "Sources/Scenes/Store/StoreViewController.hpp"

#include "Sources/Catalogue/Assets/ImageAsset.hpp"
#include "Sources/Generated/Strings.hpp"
#include "Sources/Services/AppWorld/AppWorld.hpp"
#include "UtilsCore/Sources/Environment.hpp"
#include "UtilsCore/Sources/Interface/NavigationBar/NavigationBarButtonItem.hpp"
#include "UtilsCore/Sources/Interface/NavigationBar/NavigationBarLabelItem.hpp"
#include "UtilsCore/Sources/Interface/NavigationBar/NavigationBarViewItem.hpp"
#include "tests/support/HeadlessUI.hpp"
#include "tests/support/OwnProcess.hpp"
#include "tests/support/UITestSupport.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

// Sets only the idiom and the screen size; the other fields keep their defaults.
DeviceProfile profile(UserInterfaceIdiom idiom, double width, double height)
{
    DeviceProfile profile;
    profile.idiom = idiom;
    profile.screenWidth = width;
    profile.screenHeight = height;
    return profile;
}

// What the screen reported, in order.
struct RecordingStoreDelegate final : StoreViewControllerDelegate {
    void storeViewControllerDidSelect(StoreViewController&, const StoreOffer& offer) override
    {
        // Only the amount is written, so an offer of one hint reads "select x1".
        calls.push_back("select x" + std::to_string(offer.amount));
    }
    void storeViewControllerDidClose(StoreViewController&) override { calls.push_back("close"); }
    std::vector<std::string> calls;
};

// The store's screen as the window's root on a screen of the given profile; the stored
// hint count is 3 while it runs and comes back afterwards.
class StoreScreen {
public:
    explicit StoreScreen(DeviceProfile profile = {})
        : ui(profile)
    {
        // Members are built before this body runs, so `saved` already has the old count and the
        // controller already exists when the count becomes 3.
        hints = 3;
        ui.window().setRootViewController(controller);
        controller->setDelegate(delegate);
        ui.loop().runUntilIdle();
        ui.window().layoutIfNeeded();
    }
    ~StoreScreen() { hints = saved; }

    CGRect onWindow(const UIView& view) const { return view.convertRectTo(view.bounds(), nullptr); }
    void tap(const UIView& view)
    {
        const CGRect frame = onWindow(view);
        ui.screen().tap({ frame.midX(), frame.midY() });
    }
    // Reads the current stack at each call, because an update replaces it. A subview of another
    // class becomes a null entry, so the number of rows stays true and a test can assert on the
    // entry itself.
    std::vector<std::shared_ptr<StoreOfferCellView>> rows() const
    {
        std::vector<std::shared_ptr<StoreOfferCellView>> rows;
        for (const auto& view : controller->offersStackView()->arrangedSubviews())
            rows.push_back(std::dynamic_pointer_cast<StoreOfferCellView>(view));
        return rows;
    }

    UserDefaultsBacked<int>& hints = AppWorld::shared().settings.app->hints;
    const int saved = hints.value();
    // Declared before `controller`, so the headless UI for the given profile is there when the
    // screen is created.
    HeadlessUI ui;
    std::shared_ptr<StoreViewController> controller = StoreViewController::create(StoreViewModel::create());
    // Held here so that a test can let go of the delegate in the middle of its run.
    std::shared_ptr<RecordingStoreDelegate> delegate = std::make_shared<RecordingStoreDelegate>();
};

} // namespace

TEST(StoreViewControllerTest, ThePaperCanvasHoldsTheBadgeAndOneFreeOffer)
{
    // The canvas is as wide as a phone's screen less 45 points, centred on the screen.
    struct Case {
        double screenWidth;
        double canvasWidth;
    };
    // 375 - 45 = 330 and 390 - 45 = 345, so the canvas widens with the screen and is not fixed.
    for (const Case& c : { Case { 375, 330 }, Case { 390, 345 } }) {
        SCOPED_TRACE(c.screenWidth);
        StoreScreen screen(profile(UserInterfaceIdiom::phone, c.screenWidth, 844));
        auto& controller = *screen.controller;
        const CGRect canvas = screen.onWindow(*controller.canvas());
        // The middle of an 844-point screen is 422. One offer makes the canvas 70 + 65 = 135 high,
        // so its top is 422 - 67.5 = 354.5. On the narrower screen its left edge is (375 - 330) /
        // 2 = 22.5.
        EXPECT_EQ(describe(canvas), describe(CGRect::fromXYWH((c.screenWidth - c.canvasWidth) / 2, 422 - 67.5, c.canvasWidth, 135)));
        EXPECT_EQ(controller.canvas()->superview(), controller.view().get()) << "on the screen, not under the bar";

        // The badge at its own size, its bottom 20 points into the canvas.
        const CGRect badge = screen.onWindow(*controller.badgeView());
        EXPECT_EQ(controller.badgeView()->image(), ImageAsset { "store_big_badge" }.image());
        EXPECT_EQ(describe(badge.size), describe(ImageAsset { "store_big_badge" }.image().size()));
        EXPECT_EQ(badge.maxY(), canvas.minY() + 20);
        // Measured against the content view, whose middle need not be that of the canvas if the
        // paper's margins are uneven.
        EXPECT_EQ(badge.midX(), screen.onWindow(*controller.canvas()->contentView()).midX());

        // One row for the one offer, inside the canvas's content by 35 and 30 points: the
        // 65 points an offer adds less the paper's own margins.
        ASSERT_EQ(controller.offerModels().size(), 1u);
        EXPECT_EQ(controller.offerModels()[0]->offer(), StoreOffer::freeHints(1));
        const auto rows = screen.rows();
        ASSERT_EQ(rows.size(), 1u);
        // A null entry would mean the stack holds something other than an offer row, so the test
        // stops before using it.
        ASSERT_TRUE(rows[0]);
        const CGRect content = screen.onWindow(*controller.canvas()->contentView());
        EXPECT_EQ(describe(screen.onWindow(*rows[0])),
            describe(CGRect::fromXYWH(content.minX() + 30, content.minY() + 35, content.width() - 60, 55)));
        EXPECT_EQ(rows[0]->valueLabel()->text(), "x 1");
        EXPECT_EQ(rows[0]->price(), "Free");
        EXPECT_EQ(rows[0]->priceLabel()->text(), "Free");
        EXPECT_FALSE(rows[0]->isLoading());
        EXPECT_FALSE(rows[0]->loader()->isAnimating());
    }
}

TEST(StoreViewControllerTest, OffADeviceThatIsNoPhoneTheCanvasIs320PointsWide)
{
    // The device kind is read once per process: this case needs a process of its own, as
    // CTest runs it.
    const auto previous = DeviceProfile::setCurrent(profile(UserInterfaceIdiom::pad, 768, 1024));
    // If an earlier test made the process settle on a phone, setting the pad profile has no effect
    // here and the width below could not be tested.
    if (Environment::isPhone()) {
        // Put back first, because the skip leaves the test at once and the last line would not
        // run.
        DeviceProfile::setCurrent(previous);
        GTEST_SKIP() << needsOwnProcess("an earlier case of this process read the device kind");
    }
    StoreScreen screen(profile(UserInterfaceIdiom::pad, 768, 1024));
    // x is (768 - 320) / 2 = 224 and y is 1024 / 2 - 67.5 = 444.5. The phone's rule would have
    // given a width of 768 - 45 = 723.
    EXPECT_EQ(describe(screen.onWindow(*screen.controller->canvas())), describe(CGRect::fromXYWH(224, 444.5, 320, 135)));
    DeviceProfile::setCurrent(previous);
}

TEST(StoreViewControllerTest, TheBarShowsTheTitleCloseAndTheStoredHintCount)
{
    StoreScreen screen;
    auto& controller = *screen.controller;
    auto bar = controller.navigationBar();
    auto title = std::dynamic_pointer_cast<NavigationBarLabelItem>(bar->titleItem());
    ASSERT_TRUE(title);
    EXPECT_EQ(title->label()->text(), "Store");
    auto close = std::dynamic_pointer_cast<NavigationBarButtonItem>(bar->leftItem());
    ASSERT_TRUE(close);
    EXPECT_EQ(close->image(), ImageAsset { "close_icon" }.image().withRenderingMode(UIImageRenderingMode::alwaysOriginal))
        << "drawn in its own colours, not as a silhouette in the tint";
    auto right = std::dynamic_pointer_cast<NavigationBarViewItem>(bar->rightItem());
    ASSERT_TRUE(right);
    // The bar holds the very control that the controller exposes, so the count checked below is
    // the one on show.
    EXPECT_EQ(right->view(), controller.hintsControl());
    EXPECT_EQ(bar->contentInsets().right, 15);
    EXPECT_EQ(controller.background(), Background::image(ImageAsset { "paper_texture" }.image()));

    // The count follows every stored change at once.
    EXPECT_EQ(controller.hintsControl()->amount(), 3);
    // Neither the loop nor a layout pass runs after this assignment, so the control has to change
    // during it.
    screen.hints = 4;
    EXPECT_EQ(controller.hintsControl()->amount(), 4);
    EXPECT_EQ(controller.hintsControl()->label()->text(), "4");
}

TEST(StoreViewControllerTest, TheRowAndTheCloseButtonReportToTheDelegate)
{
    StoreScreen screen;
    auto& controller = *screen.controller;
    screen.tap(*screen.rows()[0]->button());
    // Repeated on purpose: each tap must be reported, even for the same offer.
    screen.tap(*screen.rows()[0]->button());
    auto close = std::dynamic_pointer_cast<NavigationBarButtonItem>(controller.navigationBar()->leftItem());
    screen.tap(*close->button());
    EXPECT_EQ(screen.delegate->calls, (std::vector<std::string> { "select x1", "select x1", "close" }));

    // Without a delegate nothing happens.
    screen.delegate.reset();
    screen.tap(*screen.rows()[0]->button());
    // There is nothing left to compare, as the recorded calls went with the delegate. These taps
    // only have to get through without one.
    screen.tap(*close->button());
}

TEST(StoreViewControllerTest, NewOffersReplaceTheRowsAndResizeTheCanvas)
{
    StoreScreen screen;
    auto& controller = *screen.controller;
    // Keeps the old stack alive past the update, so that its removal from the canvas can be
    // checked.
    const auto oldStack = controller.offersStackView();
    // Offers are handed straight to the screen, which lets the test use amounts and numbers of
    // offers that the store's own list does not have.
    controller.update({ StoreOffer::freeHints(1), StoreOffer::freeHints(5) });
    screen.ui.window().layoutIfNeeded();

    EXPECT_EQ(oldStack->superview(), nullptr);
    const auto rows = screen.rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1]->valueLabel()->text(), "x 5");
    // The canvas is 70 points plus 65 for each offer: 200 for two, 135 for one and 70 for none.
    EXPECT_EQ(screen.onWindow(*controller.canvas()).height(), 70 + 2 * 65);
    // The rows touch, so the spacing between offers has to come from inside the rows.
    EXPECT_EQ(screen.onWindow(*rows[1]).minY(), screen.onWindow(*rows[0]).maxY());

    // An empty list is valid input: the rows go, while the canvas stays at its base height.
    controller.update({});
    screen.ui.window().layoutIfNeeded();
    EXPECT_TRUE(screen.rows().empty());
    EXPECT_EQ(screen.onWindow(*controller.canvas()).height(), 70);
}
