#include "UtilsCore/Sources/Extensions/UIKit/UINavigationController+Extensions.hpp"

#include "platform/ui/core/UIWindow.hpp"
#include "tests/support/ManualTransitionAnimator.hpp"
#include "tests/support/ControllerTestFixture.hpp"

#include <gtest/gtest.h>

using namespace platform;

namespace {

using Calls = std::vector<std::string>;

class ManualDelegate : public UINavigationControllerDelegate {
public:
    std::shared_ptr<ManualTransitionAnimator> animator;
    std::shared_ptr<UIViewControllerAnimatedTransitioning> animationControllerFor(UINavigationController&,
        UINavigationControllerOperation, UIViewController&, UIViewController&) override
    {
        animator = std::make_shared<ManualTransitionAnimator>();
        return animator;
    }
};

// A stack that notes every completed operation before its caller hears of it.
class NotingNavigationController : public UINavigationController, public NavigationActionPerforming {
public:
    static std::shared_ptr<NotingNavigationController> create(std::shared_ptr<CallJournal> journal)
    {
        std::shared_ptr<NotingNavigationController> controller(new NotingNavigationController());
        controller->journal = std::move(journal);
        return controller;
    }
    std::shared_ptr<CallJournal> journal;

    void perform(const std::function<void()>& action, bool animated, std::function<void()> completion) override
    {
        performWithCoordinatorCompletion(*this, action, animated, [journal = journal, completion] {
            journal->add("noted");
            if (completion)
                completion();
        });
    }
};

class NavigationCompletionTest : public ControllerTestFixture {
protected:
    NavigationCompletionTest()
    {
        window->setRootViewController(navigation);
        loop.runUntilIdle();
        journal->take();
    }

    std::shared_ptr<RecordingViewController> root = RecordingViewController::create("A", journal);
    std::shared_ptr<UINavigationController> navigation = UINavigationController::create({ root });
};

} // namespace

TEST_F(NavigationCompletionTest, WithoutAnimationTheCompletionRunsBeforeReturning)
{
    push(*navigation, make("B"), false, journal->noter("pushed"));
    EXPECT_EQ(journal->take().back(), "pushed");
    perform(*navigation, journal->noter("action"), true, journal->noter("done")); // no transition started: at once
    EXPECT_EQ(journal->take(), (Calls { "action", "done" }));
}

TEST_F(NavigationCompletionTest, AnimatedOperationsCompleteOnATurnAfterTheirTransition)
{
    auto delegate = std::make_shared<ManualDelegate>();
    navigation->setDelegate(delegate);
    push(*navigation, make("B"), true, journal->noter("pushed"));
    journal->take();
    delegate->animator->context->completeTransition(true);
    EXPECT_EQ(journal->take(), (Calls { "A viewDidDisappear(true)", "B viewDidAppear(true)", "B didMove(?)" }));
    loop.runUntilIdle();
    EXPECT_EQ(journal->take(), (Calls { "pushed" }));

    // The other operations, with the kit's own animator.
    navigation->setDelegate({ });
    struct Case {
        const char* name;
        std::function<void(std::function<void()>)> operation;
        std::string top;
    };
    auto third = make("C");
    const std::vector<Case> cases {
        { "push", [&](auto done) { push(*navigation, third, true, std::move(done)); }, "C" },
        { "pop", [&](auto done) { pop(*navigation, true, std::move(done)); }, "B" },
        { "pop to", [&](auto done) { popTo(*navigation, root, true, std::move(done)); }, "A" },
        { "pop to the root", [&](auto done) {
             navigation->pushViewController(third, false);
             popToRoot(*navigation, true, std::move(done));
         },
            "A" },
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        bool done = false;
        std::string topWhenDone;
        testCase.operation([&] {
            done = true;
            topWhenDone = RecordingViewController::nameOf(navigation->topViewController().get());
            EXPECT_EQ(navigation->transitionCoordinator(), nullptr);
        });
        EXPECT_FALSE(done);
        loop.runUntilIdle();
        EXPECT_TRUE(done);
        EXPECT_EQ(topWhenDone, testCase.top);
    }
}

TEST_F(NavigationCompletionTest, AStackThatCompletesItsOwnWayChangesEveryOperation)
{
    auto noting = NotingNavigationController::create(journal);
    noting->setViewControllers({ make("X") }, false);
    window->setRootViewController(noting);
    journal->take();
    push(*noting, make("Y"), false, journal->noter("pushed"));
    pop(*noting, false, journal->noter("popped"));
    popToRoot(*noting, false);
    EXPECT_EQ(journal->take(),
        (Calls { "Y willMove(?)", "Y viewDidLoad", "X viewWillDisappear(false)", "Y viewWillAppear(false)",
            "X viewDidDisappear(false)", "Y viewDidAppear(false)", "Y didMove(?)", "noted", "pushed", "Y willMove(nil)",
            "Y viewWillDisappear(false)", "X viewWillAppear(false)", "Y viewDidDisappear(false)", "X viewDidAppear(false)",
            "Y didMove(nil)", "noted", "popped", "noted" }));
}

TEST_F(NavigationCompletionTest, DelegateIsSetOnlyForTheBody)
{
    auto before = std::make_shared<UINavigationControllerDelegate>();
    auto during = std::make_shared<UINavigationControllerDelegate>();
    navigation->setDelegate(before);
    withDelegate(*navigation, during, [&] { EXPECT_EQ(navigation->delegate(), during); });
    EXPECT_EQ(navigation->delegate(), before);
}
