/*
 * Checks a controller that wraps one child: it embeds the child when its view loads, swaps it when
 * another is assigned, and passes on the child's screen preferences. The children come from the
 * fixture and write their calls to a journal, which lets the swap test compare the order of
 * events. A child that already belongs to another container is left where it is.
 */
#include "Sources/Common/Controller/ContainerViewController.hpp"

#include "tests/support/ControllerTestFixture.hpp"
#include "tests/support/UITestSupport.hpp"

#include <gtest/gtest.h>

using namespace platform;

namespace {

using ContainerViewControllerTest = ControllerTestFixture;

} // namespace

TEST_F(ContainerViewControllerTest, EmbedsItsChildOnLoadingAndSwapsItOnAssignment)
{
    auto first = make("A");
    auto scene = ContainerViewController::create(first);
    EXPECT_FALSE(first->parent()) << "creation only stores the child";
    window->setRootViewController(scene);
    loop.runUntilIdle();

    ASSERT_EQ(first->parent(), scene);
    EXPECT_EQ(first->view()->superview(), scene->view().get());
    EXPECT_EQ(describe(first->view()->frame()), describe(scene->view()->bounds()));
    EXPECT_EQ(scene->view()->backgroundColor(), UIColor::clear());
    EXPECT_TRUE(scene->backgroundView()->isHidden());

    auto second = make("B");
    // Empties the journal of what loading wrote, so the searches below see the calls of the swap
    // alone.
    journal->take();
    scene->setRootViewController(second);
    loop.runUntilIdle();
    EXPECT_FALSE(first->parent());
    EXPECT_EQ(first->view()->superview(), nullptr);
    EXPECT_EQ(scene->children(), (std::vector<std::shared_ptr<UIViewController>> { second }));
    EXPECT_EQ(describe(second->view()->frame()), describe(scene->view()->bounds()));
    const auto calls = journal->take();
    // The old child leaves entirely before the new one arrives.
    const auto leftAt = std::find(calls.begin(), calls.end(), "A didMove(nil)");
    const auto arrivedAt = std::find(calls.begin(), calls.end(), "B willMove(?)");
    // Both entries must be found before they are compared. A missing arrival would give the end
    // position, which lies after any entry, and the order check would pass.
    ASSERT_NE(leftAt, calls.end());
    ASSERT_NE(arrivedAt, calls.end());
    EXPECT_LT(leftAt, arrivedAt);
}

TEST_F(ContainerViewControllerTest, LeavesAChildThatAlreadyHasAParent)
{
    auto child = make("A");
    auto owner = ContainerViewController::create(child);
    // Loading the view is enough to embed the child; no window is needed.
    owner->loadViewIfNeeded();
    ASSERT_EQ(child->parent(), owner);

    auto scene = ContainerViewController::create(child);
    // The scene has stored the same child, but on loading it finds that the child has a parent and
    // embeds nothing.
    scene->loadViewIfNeeded();
    EXPECT_EQ(child->parent(), owner);
    EXPECT_EQ(child->view()->superview(), owner->view().get());
    EXPECT_TRUE(scene->children().empty());

    // The same holds for an assignment.
    auto other = ContainerViewController::create(BaseViewController::create());
    other->setRootViewController(child);
    EXPECT_EQ(child->parent(), owner);
}

TEST_F(ContainerViewControllerTest, AnswersWithTheChildsPreferences)
{
    auto child = make("A");
    child->statusBarHidden = false;
    child->orientations = UIInterfaceOrientationMask::landscape;
    auto scene = ContainerViewController::create(child);
    // Asked before any view is loaded, so the answers come from the stored child, which has not
    // been embedded yet.
    EXPECT_FALSE(scene->prefersStatusBarHidden());
    EXPECT_EQ(scene->supportedInterfaceOrientations(), UIInterfaceOrientationMask::landscape);
    EXPECT_TRUE(scene->shouldAutorotate());
    EXPECT_TRUE(scene->prefersHomeIndicatorAutoHidden());

    // Recorded by the window, which changes nothing on the desktop.
    window->setRootViewController(scene);
    loop.runUntilIdle();
    // The window holds the child's landscape mask, so the preference has passed through the
    // container to the window.
    EXPECT_EQ(window->screenPreferences().supportedOrientations, UIInterfaceOrientationMask::landscape);
}
