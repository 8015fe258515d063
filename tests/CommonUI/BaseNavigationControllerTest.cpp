/*
 * Checks what a navigation controller answers about the status bar, rotation and orientations, and
 * that it hides its bar and keeps its delegate alive. The answers are compared for an empty stack,
 * for the default stack and after a push.
 */
#include "Sources/Common/Controller/BaseNavigationController.hpp"
#include "Sources/Common/Controller/BaseViewController.hpp"

#include "tests/support/ControllerTestFixture.hpp"

#include <gtest/gtest.h>

using namespace platform;

namespace {

using BaseNavigationControllerTest = ControllerTestFixture;

// Overrides nothing, since the test needs no callbacks, just an object whose lifetime it can
// watch.
class NothingNavigates : public UINavigationControllerDelegate { };

} // namespace

TEST_F(BaseNavigationControllerTest, AnswersFromItsTopOrForAnEmptyStack)
{
    auto empty = BaseNavigationController::create({ });
    EXPECT_TRUE(empty->prefersStatusBarHidden());
    EXPECT_FALSE(empty->shouldAutorotate());
    EXPECT_EQ(empty->supportedInterfaceOrientations(), UIInterfaceOrientationMask::all);
    EXPECT_TRUE(empty->prefersHomeIndicatorAutoHidden());

    auto stack = BaseNavigationController::create();
    ASSERT_EQ(stack->viewControllers().size(), 1u);
    EXPECT_TRUE(stack->prefersStatusBarHidden());
    EXPECT_TRUE(stack->shouldAutorotate());
    EXPECT_EQ(stack->supportedInterfaceOrientations(),
        UIInterfaceOrientationMask::portrait | UIInterfaceOrientationMask::portraitUpsideDown);

    auto top = make("top");
    // The opposite of what the stack has answered so far, so a changed answer can come only from
    // the new top.
    top->statusBarHidden = false;
    stack->pushViewController(top, false);
    EXPECT_FALSE(stack->prefersStatusBarHidden());
}

TEST_F(BaseNavigationControllerTest, HidesTheBarAndKeepsItsDelegate)
{
    auto stack = BaseNavigationController::create();
    // The bar is shown on purpose before loading, and again before appearing, so that each check
    // proves the controller hid it at that step.
    stack->setNavigationBarHidden(false, false);
    stack->loadViewIfNeeded();
    EXPECT_TRUE(stack->isNavigationBarHidden()) << "hidden on loading";
    stack->setNavigationBarHidden(false, false);
    window->setRootViewController(stack);
    loop.runUntilIdle();
    EXPECT_TRUE(stack->isNavigationBarHidden()) << "hidden before each appearance";

    // Once the block ends, the local shared pointer is gone, and the delegate survives only if the
    // controller holds it strongly.
    std::weak_ptr<UINavigationControllerDelegate> watched;
    {
        auto delegate = std::make_shared<NothingNavigates>();
        watched = delegate;
        stack->setStrongDelegate(delegate);
    }
    EXPECT_FALSE(watched.expired());
    EXPECT_EQ(stack->delegate(), watched.lock());
}
