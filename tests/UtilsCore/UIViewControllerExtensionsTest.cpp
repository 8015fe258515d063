#include "UtilsCore/Sources/Extensions/UIKit/UIViewController+Extensions.hpp"

#include "platform/ui/core/UIWindow.hpp"
#include "tests/support/ControllerTestFixture.hpp"

#include <gtest/gtest.h>

using namespace platform;

namespace {

using Calls = std::vector<std::string>;

// Also notes, each time it is told it moves to a parent, how many active constraints its
// view has at that moment.
class PinWatchingController : public RecordingViewController {
public:
    static std::shared_ptr<PinWatchingController> create(std::string name, std::shared_ptr<CallJournal> journal)
    {
        return std::shared_ptr<PinWatchingController>(new PinWatchingController(std::move(name), std::move(journal)));
    }
    void willMoveToParent(UIViewController* parent) override
    {
        RecordingViewController::willMoveToParent(parent);
        if (parent && isViewLoaded())
            add("constraints " + std::to_string(viewIfLoaded()->affectingConstraints().size()));
    }

private:
    using RecordingViewController::RecordingViewController;
};

// Keeps what it is given; the test decides when to complete.
class HeldAnimator : public ViewControllerLayoutAnimator {
public:
    struct Seen {
        std::shared_ptr<UIViewController> parent;
        std::shared_ptr<UIViewController> child;
        std::shared_ptr<UIView> container;
        bool animated;
        bool presenting;
        bool childIsChild;
        bool viewInContainer;
    };
    std::vector<Seen> seen;
    std::function<void()> completion;

    void animate(const ViewControllerLayoutContext& context, std::function<void()> completion) override
    {
        seen.push_back({ context.parent, context.child, context.container, context.animated, context.presenting,
            context.child->parent() == context.parent, context.child->view()->superview() == context.container.get() });
        this->completion = std::move(completion);
    }
};

class EmbeddingTest : public ControllerTestFixture {
protected:
    EmbeddingTest()
    {
        parent->loadViewIfNeeded();
        journal->take();
    }
    void putParentOnScreen()
    {
        window->setRootViewController(parent);
        journal->take();
    }

    std::shared_ptr<RecordingViewController> parent = RecordingViewController::create("P", journal);
};

} // namespace

TEST_F(EmbeddingTest, EmbeddingPinsTheViewBeforeTheChildJoins)
{
    auto child = PinWatchingController::create("C", journal);
    embed(*parent, child);
    EXPECT_EQ(journal->take(), (Calls { "C willMove(P)", "C viewDidLoad", "C willMove(P)", "C constraints 4", "C didMove(P)" }));
    EXPECT_EQ(child->parent(), parent);
    EXPECT_EQ(child->view()->superview(), parent->view().get());
    EXPECT_FALSE(child->view()->translatesAutoresizingMaskIntoConstraints());

    putParentOnScreen();
    EXPECT_EQ(journal->take(), Calls { }); // the parent's callbacks went before
    loop.runUntilIdle();
    EXPECT_EQ(child->view()->frame(), window->bounds());
}

TEST_F(EmbeddingTest, EmbeddingIntoAParentOnScreenBringsTheChildOnScreen)
{
    putParentOnScreen();
    auto child = make("C");
    embed(*parent, child);
    EXPECT_EQ(journal->take(),
        (Calls { "C willMove(P)", "C viewDidLoad", "C viewWillAppear(false)", "C viewDidAppear(false)", "C willMove(P)",
            "C didMove(P)" }));

    removeFromParentController(*child);
    EXPECT_EQ(journal->take(),
        (Calls { "C willMove(nil)", "C didMove(nil)", "C viewWillDisappear(false)", "C viewDidDisappear(false)",
            "C didMove(nil)" }));
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_EQ(child->view()->superview(), nullptr);
    EXPECT_TRUE(parent->children().empty());

    // Without a parent the same calls run, to no effect.
    removeFromParentController(*child);
    EXPECT_EQ(journal->take(), (Calls { "C willMove(nil)", "C didMove(nil)" }));
}

TEST_F(EmbeddingTest, TheLayoutStepRunsBetweenTheViewAndTheChild)
{
    auto container = UIView::create(CGRect::fromXYWH(20, 30, 100, 50));
    parent->view()->addSubview(container);
    auto child = make("C");
    embed(*parent, child, *container, [&](UIViewController& p, UIViewController& c) {
        EXPECT_EQ(&p, parent.get());
        EXPECT_EQ(c.view()->superview(), container.get());
        EXPECT_EQ(c.parent(), nullptr);
        journal->add("layout");
    });
    EXPECT_EQ(journal->take(), (Calls { "C willMove(P)", "C viewDidLoad", "layout", "C willMove(P)", "C didMove(P)" }));

    // Into the parent's own view, or pinned into a container.
    auto second = make("D");
    embed(*parent, second, [&](UIViewController&, UIViewController& c) { EXPECT_EQ(c.view()->superview(), parent->view().get()); });
    auto pinned = make("E");
    embed(*parent, pinned, *container);
    putParentOnScreen();
    loop.runUntilIdle();
    EXPECT_EQ(pinned->view()->frame(), container->bounds());
    EXPECT_EQ(parent->children().size(), 3u);
}

TEST_F(EmbeddingTest, AnimatorsPlaceTheChildAndCompleteOnALaterTurn)
{
    auto container = UIView::create();
    parent->view()->addSubview(container);
    auto child = make("C");
    HeldAnimator animator;
    embed(*parent, child, *container, animator, true, journal->noter("embedded"));
    ASSERT_EQ(animator.seen.size(), 1u);
    EXPECT_EQ(animator.seen[0].parent, parent);
    EXPECT_EQ(animator.seen[0].child, child);
    EXPECT_EQ(animator.seen[0].container, container);
    EXPECT_TRUE(animator.seen[0].animated);
    EXPECT_TRUE(animator.seen[0].presenting);
    EXPECT_TRUE(animator.seen[0].childIsChild);
    EXPECT_TRUE(animator.seen[0].viewInContainer);
    EXPECT_EQ(journal->take(), (Calls { "C willMove(P)", "C viewDidLoad", "C willMove(P)", "C didMove(P)" }));
    animator.completion();
    EXPECT_TRUE(journal->entries().empty()); // queued, not run inside the animator's call
    loop.runUntilIdle();
    EXPECT_EQ(journal->take(), (Calls { "embedded" }));

    // Into the parent's view.
    auto other = make("D");
    embed(*parent, other, animator, false);
    EXPECT_EQ(animator.seen.back().container, parent->view());
    EXPECT_FALSE(animator.seen.back().animated);

    // Removal: the animator first, the removal on a later turn, then the completion.
    journal->take();
    removeFromParentController(*child, animator, true, journal->noter("removed"));
    EXPECT_FALSE(animator.seen.back().presenting);
    EXPECT_EQ(animator.seen.back().container, container);
    EXPECT_TRUE(animator.seen.back().childIsChild);
    animator.completion();
    EXPECT_EQ(child->parent(), parent);
    loop.runUntilIdle();
    EXPECT_EQ(journal->take(), (Calls { "C willMove(nil)", "C didMove(nil)", "C didMove(nil)", "removed" }));
    EXPECT_EQ(child->parent(), nullptr);

    // Without a parent: the completion at once, no animator.
    const auto animations = animator.seen.size();
    removeFromParentController(*child, animator, true, journal->noter("nothing to remove"));
    EXPECT_EQ(journal->take(), (Calls { "nothing to remove" }));
    EXPECT_EQ(animator.seen.size(), animations);
}

TEST_F(EmbeddingTest, TopPresentedControllerFollowsTheChain)
{
    putParentOnScreen();
    auto first = make("A");
    auto second = make("B");
    first->setModalPresentationStyle(UIModalPresentationStyle::overFullScreen);
    parent->present(first, false);
    first->present(second, false);
    EXPECT_EQ(topPresentedViewController(*parent), second);
    EXPECT_EQ(topPresentedViewController(*first), second);
    EXPECT_EQ(topPresentedViewController(*second), second);
    auto alone = make("X");
    EXPECT_EQ(topPresentedViewController(*alone), alone);
}

TEST_F(EmbeddingTest, TransitioningDelegateIsSetOnlyForTheBody)
{
    auto before = std::make_shared<UIViewControllerTransitioningDelegate>();
    auto during = std::make_shared<UIViewControllerTransitioningDelegate>();
    parent->setTransitioningDelegate(before);
    withTransitioningDelegate(*parent, during, [&] { EXPECT_EQ(parent->transitioningDelegate(), during); });
    EXPECT_EQ(parent->transitioningDelegate(), before);
}
