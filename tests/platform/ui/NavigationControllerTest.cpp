#include "platform/ui/controllers/UINavigationController.hpp"

#include "platform/ui/core/UIWindow.hpp"
#include "tests/support/ManualTransitionAnimator.hpp"
#include "tests/support/ControllerTestFixture.hpp"
#include "tests/support/ScopedUIKitLog.hpp"

#include <gtest/gtest.h>

using namespace platform;

namespace {

using Calls = std::vector<std::string>;
using Operation = UINavigationControllerOperation;

// Supplies a manual animator for every animated push and pop, and notes what it was asked.
class ManualNavigationDelegate : public UINavigationControllerDelegate {
public:
    std::shared_ptr<ManualTransitionAnimator> animator;
    std::vector<std::string> asked;

    std::shared_ptr<UIViewControllerAnimatedTransitioning> animationControllerFor(UINavigationController&,
        UINavigationControllerOperation operation, UIViewController& from, UIViewController& to) override
    {
        asked.push_back(std::string(operation == Operation::push ? "push " : "pop ") + RecordingViewController::nameOf(&from)
            + " to " + RecordingViewController::nameOf(&to));
        animator = std::make_shared<ManualTransitionAnimator>();
        return animator;
    }
};

class NavigationTest : public ControllerTestFixture {
protected:
    // A navigation controller over `stack`, installed as the window's root.
    std::shared_ptr<UINavigationController> showStack(std::vector<std::shared_ptr<UIViewController>> stack)
    {
        auto navigation = UINavigationController::create(std::move(stack));
        window->setRootViewController(navigation);
        loop.runUntilIdle();
        journal->take();
        return navigation;
    }
    static std::vector<std::string> names(const std::vector<std::shared_ptr<UIViewController>>& controllers)
    {
        std::vector<std::string> result;
        for (const auto& controller : controllers)
            result.push_back(RecordingViewController::nameOf(controller.get()));
        return result;
    }
};

} // namespace

TEST_F(NavigationTest, PushAndPopMoveTheTopOffScreenAndTheNewOneOn)
{
    auto first = make("A");
    auto navigation = showStack({ first });
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    auto second = make("B");
    navigation->pushViewController(second, true);
    EXPECT_EQ(journal->take(), (Calls { "B willMove(?)", "B viewDidLoad", "A viewWillDisappear(true)", "B viewWillAppear(true)" }));
    EXPECT_EQ(names(navigation->viewControllers()), (std::vector<std::string> { "A", "B" }));
    EXPECT_EQ(navigation->topViewController(), second);
    EXPECT_NE(navigation->transitionCoordinator(), nullptr);
    EXPECT_NE(second->transitionCoordinator(), nullptr); // children see their parent's transition

    loop.runUntilIdle();
    EXPECT_EQ(journal->take(), (Calls { "A viewDidDisappear(true)", "B viewDidAppear(true)", "B didMove(?)" }));
    EXPECT_EQ(navigation->transitionCoordinator(), nullptr);
    EXPECT_EQ(first->view()->window(), nullptr);
    EXPECT_EQ(second->view()->superview(), navigation->view().get());
    EXPECT_EQ(second->view()->frame(), navigation->view()->bounds());

    EXPECT_EQ(navigation->popViewController(true), second);
    EXPECT_EQ(journal->take(), (Calls { "B willMove(nil)", "B viewWillDisappear(true)", "A viewWillAppear(true)" }));
    EXPECT_EQ(names(navigation->viewControllers()), (std::vector<std::string> { "A" }));
    loop.runUntilIdle();
    EXPECT_EQ(journal->take(), (Calls { "B viewDidDisappear(true)", "A viewDidAppear(true)", "B didMove(nil)" }));
    EXPECT_EQ(second->parent(), nullptr);
    EXPECT_EQ(navigation->view()->subviews(), (std::vector<std::shared_ptr<UIView>> { first->view() }));
}

TEST_F(NavigationTest, StackOperationsWithoutAnimationEndAtOnce)
{
    struct Case {
        const char* name;
        std::function<void(UINavigationController&, const std::vector<std::shared_ptr<RecordingViewController>>&)> operation;
        Calls calls;
        std::vector<std::string> stack;
    };
    const std::vector<Case> cases {
        { "pop to the root pops everything above it, the top with a transition",
            [](auto& navigation, auto&) {
                auto popped = navigation.popToRootViewController(false);
                EXPECT_EQ(names(popped), (std::vector<std::string> { "B", "C" }));
            },
            { "B willMove(nil)", "C willMove(nil)", "A viewDidLoad", "C viewWillDisappear(false)", "A viewWillAppear(false)",
                "C viewDidDisappear(false)", "A viewDidAppear(false)", "B didMove(nil)", "C didMove(nil)" },
            { "A" } },
        { "pop to a controller in the middle",
            [](auto& navigation, auto& c) { EXPECT_EQ(names(navigation.popToViewController(c[1], false)), (std::vector<std::string> { "C" })); },
            { "C willMove(nil)", "B viewDidLoad", "C viewWillDisappear(false)", "B viewWillAppear(false)", "C viewDidDisappear(false)",
                "B viewDidAppear(false)", "C didMove(nil)" },
            { "A", "B" } },
        { "replacing the stack pushes a new top and drops the rest",
            [](auto& navigation, auto& c) { navigation.setViewControllers({ c[0], c[3], c[3] }, false); },
            { "D willMove(?)", "B willMove(nil)", "C willMove(nil)", "D viewDidLoad", "C viewWillDisappear(false)",
                "D viewWillAppear(false)", "C viewDidDisappear(false)", "D viewDidAppear(false)", "D didMove(?)",
                "B didMove(nil)", "C didMove(nil)" },
            { "A", "D" } },
        { "replacing the stack with one that ends lower pops",
            [](auto& navigation, auto& c) { navigation.setViewControllers({ c[1] }, false); },
            { "A willMove(nil)", "C willMove(nil)", "B viewDidLoad", "C viewWillDisappear(false)", "B viewWillAppear(false)",
                "C viewDidDisappear(false)", "B viewDidAppear(false)", "A didMove(nil)", "C didMove(nil)" },
            { "B" } },
        { "popping the root does nothing",
            [](auto& navigation, auto& c) {
                navigation.popToRootViewController(false);
                EXPECT_EQ(navigation.popViewController(false), nullptr);
                EXPECT_TRUE(navigation.popToViewController(c[0], false).empty());
            },
            { "B willMove(nil)", "C willMove(nil)", "A viewDidLoad", "C viewWillDisappear(false)", "A viewWillAppear(false)",
                "C viewDidDisappear(false)", "A viewDidAppear(false)", "B didMove(nil)", "C didMove(nil)" },
            { "A" } },
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const std::vector<std::shared_ptr<RecordingViewController>> controllers { make("A"), make("B"), make("C"), make("D") };
        auto navigation = showStack({ controllers[0], controllers[1], controllers[2] });
        testCase.operation(*navigation, controllers);
        EXPECT_EQ(journal->take(), testCase.calls);
        EXPECT_EQ(names(navigation->viewControllers()), testCase.stack);
        EXPECT_EQ(names(navigation->children()), testCase.stack);
        EXPECT_EQ(navigation->transitionCoordinator(), nullptr);
        ASSERT_EQ(navigation->view()->subviews().size(), 1u);
        EXPECT_EQ(navigation->view()->subviews()[0], navigation->topViewController()->view());
    }
}

TEST_F(NavigationTest, TheDelegateAnimatesEachAnimatedOperation)
{
    auto first = make("A");
    auto second = make("B");
    auto navigation = showStack({ first });
    auto delegate = std::make_shared<ManualNavigationDelegate>();
    navigation->setDelegate(delegate);

    navigation->pushViewController(second, true);
    EXPECT_EQ(delegate->asked, (std::vector<std::string> { "push A to B" }));
    auto context = delegate->animator->context;
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->containerView(), navigation->view());
    EXPECT_EQ(context->view(UITransitionContextKey::from), first->view());
    EXPECT_EQ(context->view(UITransitionContextKey::to), second->view());
    EXPECT_TRUE(context->isAnimated());

    // The coordinator's completion comes after the callbacks.
    journal->take();
    navigation->transitionCoordinator()->animateAlongsideTransition(nullptr,
        [&](const UIViewControllerTransitionCoordinatorContext&) { journal->add("coordinator done"); });
    loop.advance(10); // the transition waits for its animator
    EXPECT_TRUE(journal->entries().empty());
    context->completeTransition(true);
    EXPECT_EQ(journal->take(), (Calls { "A viewDidDisappear(true)", "B viewDidAppear(true)", "B didMove(?)", "coordinator done" }));

    // An operation asked for meanwhile waits for the end of the running one.
    navigation->popViewController(true);
    auto third = make("C");
    navigation->pushViewController(third, true);
    EXPECT_EQ(delegate->asked.back(), "pop B to A");
    EXPECT_EQ(names(navigation->viewControllers()), (std::vector<std::string> { "A" }));
    delegate->animator->context->completeTransition(true);
    EXPECT_EQ(delegate->asked.back(), "push A to C");
    EXPECT_EQ(names(navigation->viewControllers()), (std::vector<std::string> { "A", "C" }));
    delegate->animator->context->completeTransition(true);

    // Not asked without animation; held weakly.
    const auto asked = delegate->asked.size();
    navigation->popViewController(false);
    EXPECT_EQ(delegate->asked.size(), asked);
    delegate.reset();
    EXPECT_EQ(navigation->delegate(), nullptr);
    navigation->pushViewController(second, true);
    loop.runUntilIdle();
    EXPECT_EQ(navigation->topViewController(), second);
    EXPECT_EQ(second->appearanceState(), UIViewController::AppearanceState::appeared);
}

TEST_F(NavigationTest, ACancelledPushLeavesTheStackAsItWas)
{
    auto first = make("A");
    auto navigation = showStack({ first });
    auto delegate = std::make_shared<ManualNavigationDelegate>();
    navigation->setDelegate(delegate);
    auto second = make("B");
    navigation->pushViewController(second, true);
    journal->take();
    delegate->animator->context->completeTransition(false);
    EXPECT_EQ(journal->take(),
        (Calls { "B viewWillDisappear(true)", "B viewDidDisappear(true)", "A viewWillAppear(true)", "A viewDidAppear(true)",
            "B willMove(nil)", "B didMove(nil)" }));
    EXPECT_EQ(names(navigation->viewControllers()), (std::vector<std::string> { "A" }));
    EXPECT_EQ(navigation->view()->subviews(), (std::vector<std::shared_ptr<UIView>> { first->view() }));
}

TEST_F(NavigationTest, OffScreenTheViewsChangeWithoutAppearance)
{
    auto first = make("A");
    auto second = make("B");
    auto navigation = UINavigationController::create({ first });
    navigation->loadViewIfNeeded();
    navigation->pushViewController(second, true);
    EXPECT_EQ(journal->take(), (Calls { "A willMove(?)", "A didMove(?)", "B willMove(?)", "B viewDidLoad", "B didMove(?)" }));
    EXPECT_EQ(navigation->transitionCoordinator(), nullptr);

    window->setRootViewController(navigation);
    EXPECT_EQ(journal->take(), (Calls { "B viewWillAppear(false)", "B viewDidAppear(false)" }));
    EXPECT_FALSE(first->isViewLoaded());
}

TEST_F(NavigationTest, AStackInsideAPushedContainerFollowsIt)
{
    auto gallery = make("G");
    auto outer = showStack({ gallery });
    auto scene = make("S");
    auto inner = UINavigationController::create({ make("X") });
    scene->addChild(inner);
    scene->view()->addSubview(inner->view());
    inner->didMoveToParent(scene.get());
    journal->take();

    outer->pushViewController(scene, true);
    EXPECT_EQ(journal->take(),
        (Calls { "S willMove(?)", "G viewWillDisappear(true)", "S viewWillAppear(true)", "X viewDidLoad",
            "X viewWillAppear(true)" }));
    loop.runUntilIdle();
    EXPECT_EQ(journal->take(),
        (Calls { "G viewDidDisappear(true)", "S viewDidAppear(true)", "X viewDidAppear(true)", "S didMove(?)" }));

    inner->pushViewController(make("Y"), true);
    EXPECT_NE(inner->transitionCoordinator(), nullptr);
    loop.runUntilIdle();
    EXPECT_EQ(journal->take(),
        (Calls { "Y willMove(?)", "Y viewDidLoad", "X viewWillDisappear(true)", "Y viewWillAppear(true)",
            "X viewDidDisappear(true)", "Y viewDidAppear(true)", "Y didMove(?)" }));

    outer->popViewController(true);
    loop.runUntilIdle();
    EXPECT_EQ(journal->take(),
        (Calls { "S willMove(nil)", "S viewWillDisappear(true)", "Y viewWillDisappear(true)", "G viewWillAppear(true)",
            "S viewDidDisappear(true)", "Y viewDidDisappear(true)", "G viewDidAppear(true)", "S didMove(nil)" }));
}

TEST_F(NavigationTest, RefusedOperationsAreLogged)
{
    auto first = make("A");
    auto navigation = showStack({ first });
    ScopedUIKitLog log;
    navigation->pushViewController(first, false);
    navigation->pushViewController(UINavigationController::create(), false);
    EXPECT_TRUE(navigation->popToViewController(make("Z"), false).empty());
    EXPECT_EQ(log.messages.size(), 3u);
    EXPECT_EQ(names(navigation->viewControllers()), (std::vector<std::string> { "A" }));
    EXPECT_TRUE(journal->take().empty());
}
