/*
 * Checks how a screen lays out its navigation bar and its content for different safe areas, bar
 * heights and content placements. A controller becomes the root of the window, the loop runs until
 * idle, and the resulting frames are compared within 390 by 844 points. When a test changes the
 * window's insets afterwards, it has to run the loop again before it reads the frames.
 */
#include "Sources/Common/Controller/Bar/BarViewController.hpp"

#include "tests/support/ControllerTestFixture.hpp"
#include "tests/support/UITestSupport.hpp"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// A gallery-style screen: a lower bar, set after the base's view loading.
class LowBarController : public BarViewController {
public:
    static std::shared_ptr<LowBarController> create() { return make<LowBarController>(); }

protected:
    friend class platform::UIViewController;
    LowBarController() = default;
    void viewDidLoad() override
    {
        BarViewController::viewDidLoad();
        // Replaces the 70 points that a plain controller starts with.
        setBarHeight(60);
    }
};

class BarViewControllerTest : public ControllerTestFixture {
protected:
    void show(const std::shared_ptr<UIViewController>& controller)
    {
        window->setRootViewController(controller);
        loop.runUntilIdle();
    }
};

} // namespace

TEST_F(BarViewControllerTest, MakesTheBarOfEveryBarScreen)
{
    auto bar = BarViewController::makeNavigationBar();
    // The factory gives the bar the full 390 by 844. The bar height comes in with a controller's
    // layout, as the tests below show.
    EXPECT_EQ(describe(bar->frame()), describe(CGRect::fromXYWH(0, 0, 390, 844)));
    EXPECT_EQ(bar->contentInsets(), (UIEdgeInsets { 0, 20, 0, 20 }));
    EXPECT_EQ(bar->backgroundColor(), UIColor::clear());
    EXPECT_EQ(bar->tintColor(), UIColor::black());
    EXPECT_FALSE(bar->titleItem() || bar->leftItem() || bar->rightItem());

    auto controller = BarViewController::create();
    EXPECT_EQ(controller->barHeight(), 70);
    EXPECT_FALSE(controller->isContentViewFullscreen());
    EXPECT_EQ(controller->background(), Background::color(UIColor::white()));
}

TEST_F(BarViewControllerTest, TheBarGrowsByTheTopInsetAndTheContentStartsBelowIt)
{
    window->setWindowSafeAreaInsets({ 44, 0, 34, 0 });
    auto controller = BarViewController::create();
    show(controller);

    // The bar is 70 + 44 = 114 points high, and the content gets the remaining 844 - 114 = 730.
    // The bottom inset of 34 is not taken off the content.
    EXPECT_EQ(describe(controller->navigationBar()->frame()), describe(CGRect::fromXYWH(0, 0, 390, 114)));
    EXPECT_EQ(controller->navigationBar()->contentInsets().top, 44);
    EXPECT_EQ(describe(controller->contentView()->frame()), describe(CGRect::fromXYWH(0, 114, 390, 730)));
    EXPECT_TRUE(controller->view()->clipsToBounds());
    // The bar lies above the content.
    const auto& subviews = controller->view()->subviews();
    EXPECT_EQ(subviews.back(), controller->navigationBar());

    // A new safe area is picked up on the next pass.
    window->setWindowSafeAreaInsets({ 20, 0, 0, 0 });
    loop.runUntilIdle();
    // The new height is 70 + 20 = 90: the inset is added to the bar height again, not to the 114
    // of the pass before.
    EXPECT_EQ(controller->navigationBar()->frame().size.height, 90);
    EXPECT_EQ(controller->navigationBar()->contentInsets().top, 20);
}

TEST_F(BarViewControllerTest, ABarHeightSetAfterLoadingShowsOnTheNextPass)
{
    auto controller = LowBarController::create();
    show(controller);
    EXPECT_EQ(controller->navigationBar()->frame().size.height, 60);

    window->setWindowSafeAreaInsets({ 44, 0, 0, 0 });
    loop.runUntilIdle();
    // The inset is added to the custom height as well: 60 + 44 = 104.
    EXPECT_EQ(controller->navigationBar()->frame().size.height, 104);
}

TEST_F(BarViewControllerTest, AFullscreenContentViewLiesUnderTheBar)
{
    window->setWindowSafeAreaInsets({ 44, 0, 34, 0 });
    auto controller = BarViewController::create(BarViewController::ContentPlacement::fullscreen);
    show(controller);
    EXPECT_TRUE(controller->isContentViewFullscreen());
    // The content keeps the whole 844 points and starts at 0, while the bar is still 70 + 44 = 114
    // high, so the two overlap in the top 114 points.
    EXPECT_EQ(describe(controller->contentView()->frame()), describe(CGRect::fromXYWH(0, 0, 390, 844)));
    EXPECT_EQ(controller->navigationBar()->frame().size.height, 114);
}
