/*
 * Puts controllers on screen modally in a window, takes them away again, and checks the order of
 * the appearance callbacks, the links between the controllers and the views left in the window.
 * The recording controllers write their callbacks into one shared journal; take() empties it, so
 * an expectation covers what happened since the take before. A transition ends when the loop runs
 * until idle, before present returns if it isn't animated, or, with the manual delegate, when the
 * test calls completeTransition on the context its animator holds. Completions given to present
 * and dismiss are queued, so the loop must run before their notes can be expected.
 */
#include "platform/ui/controllers/UIPresentationController.hpp"
#include "platform/ui/controllers/UIViewController.hpp"
#include "platform/ui/controllers/UIViewControllerTransitioning.hpp"
#include "platform/ui/core/UIWindow.hpp"
#include "tests/support/ManualTransitionAnimator.hpp"
#include "tests/support/ControllerTestFixture.hpp"
#include "tests/support/ScopedUIKitLog.hpp"

#include <gtest/gtest.h>

using namespace platform;

namespace {

using Calls = std::vector<std::string>;
using Style = UIModalPresentationStyle;

// Hands out one animator for presentations and another for dismissals. A transition that uses them
// stays open until the test takes the context from the animator and completes it. A later
// transition through the same animator puts its own context there, so a test that still needs the
// old one must keep it in a local.
class ManualTransitioningDelegate : public UIViewControllerTransitioningDelegate {
public:
    std::shared_ptr<ManualTransitionAnimator> presentation = std::make_shared<ManualTransitionAnimator>();
    std::shared_ptr<ManualTransitionAnimator> dismissal = std::make_shared<ManualTransitionAnimator>();
    // Raw pointers for comparing identity; they don't keep the controllers alive.
    std::vector<const UIViewController*> asked; // presented, presenting, source
    // Lets a test with several delegates tell which of them was asked to dismiss.
    int dismissalsAsked = 0;

    std::shared_ptr<UIViewControllerAnimatedTransitioning> animationControllerForPresented(
        UIViewController& presented, UIViewController& presenting, UIViewController& source) override
    {
        // Assigned rather than appended, so the list has three entries however often the delegate
        // is asked and describes the latest presentation.
        asked = { &presented, &presenting, &source };
        return presentation;
    }
    std::shared_ptr<UIViewControllerAnimatedTransitioning> animationControllerForDismissed(UIViewController&) override
    {
        ++dismissalsAsked;
        return dismissal;
    }
};

// Starts each test with R as the window's root and an empty journal.
class PresentationTest : public ControllerTestFixture {
protected:
    PresentationTest()
    {
        window->setRootViewController(root);
        // Drops what installing the root wrote, so that the tests' exact lists don't have to begin
        // with R's own appearance.
        journal->take();
    }

    std::shared_ptr<RecordingViewController> make(const std::string& name, Style style = Style::fullScreen)
    {
        // The qualified name matters: a plain make(name) would find this method again through its
        // default style and recurse without end.
        auto controller = ControllerTestFixture::make(name);
        controller->setModalPresentationStyle(style);
        return controller;
    }
    // Presents without animation and lets the loop settle, forgetting the calls.
    void show(UIViewController& presenter, const std::shared_ptr<UIViewController>& controller)
    {
        // Not for a controller whose delegate animates by hand: its transition would still be open
        // after the loop has settled. Such a test calls present itself and completes the context.
        presenter.present(controller, false);
        loop.runUntilIdle();
        journal->take();
    }
    // Goes through viewIfLoaded so that asking doesn't load a view and add a viewDidLoad to the
    // journal. A controller without a view counts as off screen.
    bool onScreen(UIViewController& controller) { return controller.viewIfLoaded() && controller.viewIfLoaded()->window(); }

    // The initializer can use journal because the base fixture that owns it is constructed first.
    std::shared_ptr<RecordingViewController> root = RecordingViewController::create("R", journal);
};

} // namespace

TEST_F(PresentationTest, FullScreenTakesThePresenterOffScreenUntilDismissed)
{
    auto modal = make("B");
    root->present(modal, true, journal->noter("presented"));
    // Only the first half of the transition has run: the view is loaded, then the presenter's
    // "will" comes before the presented one's. The "did" calls and the completion wait for the
    // loop.
    EXPECT_EQ(journal->take(), (Calls { "B viewDidLoad", "R viewWillDisappear(true)", "B viewWillAppear(true)" }));
    EXPECT_EQ(root->presentedViewController(), modal);
    EXPECT_EQ(modal->presentingViewController(), root);
    EXPECT_EQ(modal->presentationController()->presentationStyle(), Style::fullScreen);
    // The coordinator lasts as long as the transition: it is there now and null again once the
    // loop has settled.
    EXPECT_NE(root->transitionCoordinator(), nullptr);
    EXPECT_TRUE(onScreen(*root)); // until the transition ends

    loop.runUntilIdle();
    EXPECT_EQ(journal->take(), (Calls { "R viewDidDisappear(true)", "B viewDidAppear(true)", "presented" }));
    EXPECT_EQ(root->transitionCoordinator(), nullptr);
    EXPECT_FALSE(onScreen(*root));
    loop.runUntilIdle(); // layout
    // Converting to a null view gives window coordinates, so equality means that the modal covers
    // the whole window.
    EXPECT_EQ(modal->view()->convertRectTo(modal->view()->bounds(), nullptr), window->bounds());
    EXPECT_EQ(modal->nextResponder(), root.get());

    // The presented controller dismisses itself.
    modal->dismiss(true, journal->noter("dismissed"));
    EXPECT_EQ(journal->take(), (Calls { "B viewWillDisappear(true)", "R viewWillAppear(true)" }));
    // The presenter's view is back in the window when the dismissal starts, not when it ends, so
    // there is something to show behind the leaving view.
    EXPECT_TRUE(onScreen(*root));
    loop.runUntilIdle();
    EXPECT_EQ(journal->take(), (Calls { "B viewDidDisappear(true)", "R viewDidAppear(true)", "dismissed" }));
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_EQ(modal->presentingViewController(), nullptr);
    // Comparing the whole list also catches a container view left behind by the presentation.
    EXPECT_EQ(window->subviews(), (std::vector<std::shared_ptr<UIView>> { root->view() }));
}

TEST_F(PresentationTest, WithoutAnimationTheTransitionEndsBeforePresentReturns)
{
    auto modal = make("B");
    root->present(modal, false, journal->noter("presented"));
    // The loop hasn't run yet, so all five calls were made inside present. Were the completion
    // called there too, "presented" would end this list.
    EXPECT_EQ(journal->take(),
        (Calls { "B viewDidLoad", "R viewWillDisappear(false)", "B viewWillAppear(false)", "R viewDidDisappear(false)",
            "B viewDidAppear(false)" }));
    loop.runUntilIdle(); // the completion is queued, never run inside the transition
    EXPECT_EQ(journal->take(), (Calls { "presented" }));

    // Nothing to dismiss: the completion still comes.
    make("X")->dismiss(false, journal->noter("nothing"));
    // The completion comes although the test has already let go of X. X itself writes nothing, as
    // it was not on screen.
    loop.runUntilIdle();
    EXPECT_EQ(journal->take(), (Calls { "nothing" }));
}

TEST_F(PresentationTest, OverStylesLeaveThePresenterOnScreen)
{
    // Both styles share the window, so a round must leave it with the root's view alone or the
    // count of two fails in the next round.
    for (Style style : { Style::overFullScreen, Style::overCurrentContext }) {
        SCOPED_TRACE(static_cast<int>(style));
        auto modal = make("B", style);
        root->present(modal, true);
        loop.runUntilIdle();
        // No R entries: a presenter that stays visible gets no appearance callbacks.
        EXPECT_EQ(journal->take(), (Calls { "B viewDidLoad", "B viewWillAppear(true)", "B viewDidAppear(true)" }));
        EXPECT_TRUE(onScreen(*root));
        EXPECT_EQ(root->appearanceState(), UIViewController::AppearanceState::appeared);
        // The presented view lies above the presenter's.
        ASSERT_EQ(window->subviews().size(), 2u);
        EXPECT_EQ(window->subviews()[0], root->view());
        // The modal's view lies inside a container and the container is the window's subview,
        // hence the test for a descendant instead of equality.
        EXPECT_TRUE(modal->view()->isDescendant(window->subviews()[1].get()));

        modal->dismiss(true);
        loop.runUntilIdle();
        EXPECT_EQ(journal->take(), (Calls { "B viewWillDisappear(true)", "B viewDidDisappear(true)" }));
        EXPECT_EQ(window->subviews().size(), 1u);
    }
}

TEST_F(PresentationTest, TheRootHostsWhatItsTreePresents)
{
    // Builds R > M > C, with M's view covering just y 100 to 500, so that a container sized to the
    // window can be told from one sized to M.
    auto middle = make("M");
    auto leaf = make("C");
    root->addChild(middle);
    root->view()->addSubview(middle->view());
    middle->addChild(leaf);
    middle->view()->addSubview(leaf->view());
    middle->view()->setFrame(CGRect::fromXYWH(0, 100, 390, 400));

    auto popup = make("P", Style::overCurrentContext);
    leaf->present(popup, false);
    // The leaf asked, but no controller on the way up defines a context, so the request climbs to
    // the root.
    EXPECT_EQ(popup->presentingViewController(), root);
    EXPECT_EQ(root->presentedViewController(), popup);
    EXPECT_EQ(leaf->presentedViewController(), popup); // ancestors' presentations count
    EXPECT_EQ(popup->presentationController()->containerView()->frame(), window->bounds());
    // The leaf presents nothing of its own; its dismiss reaches the presentation hosted by the
    // root.
    leaf->dismiss(false);
    EXPECT_EQ(root->presentedViewController(), nullptr);

    // A controller that defines the context hosts "over current context" presentations,
    // over its own view.
    middle->setDefinesPresentationContext(true);
    // The same popup can be presented again, now by another host, because the dismissal cleared
    // its links.
    leaf->present(popup, false);
    EXPECT_EQ(popup->presentingViewController(), middle);
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_EQ(leaf->presentedViewController(), popup);
    auto container = popup->presentationController()->containerView();
    EXPECT_EQ(container->frame(), CGRect::fromXYWH(0, 100, 390, 400));
    middle->view()->setFrame(CGRect::fromXYWH(0, 50, 390, 300));
    // The container follows its host's frame at once, without a turn of the loop: from y 100 and
    // height 400 to y 50 and height 300.
    EXPECT_EQ(container->frame(), CGRect::fromXYWH(0, 50, 390, 300));
    popup->dismiss(false);
    EXPECT_EQ(container->superview(), nullptr);

    // Full-screen presentations go to the top of the tree whatever the context.
    auto cover = make("F", Style::fullScreen);
    leaf->present(cover, false);
    EXPECT_EQ(cover->presentingViewController(), root);
}

// The chain is R > A > B > C. B is the one "over" style, so C, being full screen, takes B's view
// away when it arrives.
TEST_F(PresentationTest, ChainsAndDismissingFromTheMiddle)
{
    auto first = make("A", Style::fullScreen);
    auto second = make("B", Style::overFullScreen);
    auto third = make("C", Style::fullScreen);
    auto secondDelegate = std::make_shared<ManualTransitioningDelegate>();
    auto thirdDelegate = std::make_shared<ManualTransitioningDelegate>();
    show(*root, first);
    show(*first, second);
    // Set after B is on screen, so this delegate could be asked about B's dismissal alone. Its
    // count of 0 below shows that B goes without a transition.
    second->setTransitioningDelegate(secondDelegate);
    third->setTransitioningDelegate(thirdDelegate);
    second->present(third, false);
    // C's animator is manual, so its presentation has to be completed here before the chain is
    // settled.
    thirdDelegate->presentation->context->completeTransition(true);
    loop.runUntilIdle();
    journal->take();
    EXPECT_EQ(root->presentedViewController(), first);
    EXPECT_EQ(first->presentedViewController(), second);
    EXPECT_EQ(second->presentedViewController(), third);

    // Dismissing from A takes B and C away; only C's transition runs.
    first->dismiss(true, journal->noter("dismissed"));
    EXPECT_EQ(journal->take(), (Calls { "C viewWillDisappear(true)" })); // B is already off screen under C
    EXPECT_EQ(thirdDelegate->dismissalsAsked, 1);
    EXPECT_EQ(secondDelegate->dismissalsAsked, 0);
    auto context = thirdDelegate->dismissal->context;
    EXPECT_EQ(context->viewController(UITransitionContextKey::from), third);
    // The transition runs from the top of the chain straight to the controller that stays,
    // skipping B.
    EXPECT_EQ(context->viewController(UITransitionContextKey::to), first);
    context->completeTransition(true);
    loop.runUntilIdle();
    EXPECT_EQ(journal->take(), (Calls { "C viewDidDisappear(true)", "dismissed" }));
    EXPECT_EQ(first->presentedViewController(), nullptr);
    // B's link is cleared as well, although no transition ran for it.
    EXPECT_EQ(second->presentingViewController(), nullptr);
    EXPECT_EQ(third->presentingViewController(), nullptr);
    EXPECT_TRUE(onScreen(*first));
    EXPECT_FALSE(onScreen(*second));
    EXPECT_FALSE(onScreen(*third));

    // From the root, below a full-screen chain: the root comes back, A (covered) gets
    // nothing.
    auto fourth = make("D", Style::fullScreen);
    show(*first, fourth);
    root->dismiss(false);
    // R was last seen under A, yet it is paired with D here: the top controller leaves and the one
    // that asked returns.
    EXPECT_EQ(journal->take(),
        (Calls { "D viewWillDisappear(false)", "R viewWillAppear(false)", "D viewDidDisappear(false)",
            "R viewDidAppear(false)" }));
    EXPECT_EQ(window->subviews(), (std::vector<std::shared_ptr<UIView>> { root->view() }));
}

TEST_F(PresentationTest, RefusedPresentationsAreLoggedAndDropped)
{
    // setUp returns the presenter and the controller to present; logged is a part of the message
    // expected for that refusal.
    struct Case {
        const char* name;
        std::function<std::pair<std::shared_ptr<UIViewController>, std::shared_ptr<UIViewController>>()> setUp;
        const char* logged;
    };
    // A second window gives the other presenter a view on screen; without it that case would be
    // refused for being outside the window hierarchy instead.
    auto otherWindow = UIWindow::create(CGRect::fromXYWH(0, 0, 100, 100));
    // The lambdas run one at a time in the loop below, and each builds its state on a bare root.
    const std::vector<Case> cases {
        { "the root already presents",
            [&] {
                // The "over" style keeps the root on screen, so being busy is the reason given. In
                // the next case the default full-screen style takes the root's view away, and the
                // missing view is reported although the root is presenting there too.
                show(*root, make("A", Style::overFullScreen));
                // The first type is spelled out to get a base pointer; the second is deduced and
                // converted when the pair is returned.
                return std::make_pair<std::shared_ptr<UIViewController>>(root, make("X"));
            },
            "which is already presenting" },
        { "a root covered by a full-screen presentation",
            [&] {
                show(*root, make("A"));
                return std::make_pair<std::shared_ptr<UIViewController>>(root, make("X"));
            },
            "whose view is not in the window hierarchy" },
        { "a child of a root that already presents",
            [&] {
                auto child = make("C");
                root->addChild(child);
                root->view()->addSubview(child->view());
                // The child is free itself, but its request goes to the root, which is busy.
                show(*root, make("A", Style::overFullScreen));
                return std::make_pair<std::shared_ptr<UIViewController>>(child, make("X"));
            },
            "which is already presenting" },
        { "a presenter off screen",
            [&] { return std::make_pair<std::shared_ptr<UIViewController>>(make("D"), make("X")); },
            "whose view is not in the window hierarchy" },
        { "a controller presented elsewhere",
            [&] {
                auto presented = make("A");
                show(*root, presented);
                auto otherRoot = make("O");
                otherWindow->setRootViewController(otherRoot);
                return std::make_pair<std::shared_ptr<UIViewController>>(otherRoot, presented);
            },
            "that is already being presented by" },
        { "a child controller",
            [&] {
                auto child = make("C");
                root->addChild(child);
                return std::make_pair<std::shared_ptr<UIViewController>>(root, child);
            },
            "that has a parent view controller" },
        { "itself", [&] { return std::make_pair<std::shared_ptr<UIViewController>>(root, root); }, "the active controller" },
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        auto [presenter, controller] = testCase.setUp();
        // Null in most cases, but the root for the controller presented elsewhere: a refusal must
        // leave that link as it was.
        auto previous = controller->presentingViewController();
        // Opened after setUp, so that the single message expected comes from the refused call.
        ScopedUIKitLog log;
        bool completed = false;
        presenter->present(controller, true, [&] { completed = true; });
        // Gives a queued completion the chance to run; without this the check that it was dropped
        // would prove nothing.
        loop.runUntilIdle();
        ASSERT_EQ(log.messages.size(), 1u);
        EXPECT_NE(log.messages[0].find(testCase.logged), std::string::npos) << log.messages[0];
        // Unlike a dismiss with nothing to dismiss, which still calls its completion, a refused
        // present drops it.
        EXPECT_FALSE(completed);
        EXPECT_EQ(controller->presentingViewController(), previous);
        // Back to a root that presents nothing.
        root->dismiss(false);
        loop.runUntilIdle();
        // Walks a copy, because removeFromParent changes the root's own list of children.
        for (const auto& child : std::vector<std::shared_ptr<UIViewController>>(root->children())) {
            child->removeFromParent();
            child->view()->removeFromSuperview();
        }
        // Taken last, so that callbacks caused by the cleanup don't reach a later case.
        journal->take();
    }
}

TEST_F(PresentationTest, TheTransitioningDelegateAnimatesPresentationAndDismissal)
{
    auto delegate = std::make_shared<ManualTransitioningDelegate>();
    auto modal = make("B");
    modal->setTransitioningDelegate(delegate);
    root->present(modal, true, journal->noter("presented"));
    ASSERT_EQ(delegate->asked.size(), 3u);
    EXPECT_EQ(delegate->asked[0], modal.get());
    EXPECT_EQ(delegate->asked[1], root.get());
    // The root is both presenter and source, since it was asked directly and hosts the
    // presentation itself.
    EXPECT_EQ(delegate->asked[2], root.get());

    // The animator has its context as soon as present returns; the loop needn't run first.
    auto context = delegate->presentation->context;
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->viewController(UITransitionContextKey::from), root);
    EXPECT_EQ(context->viewController(UITransitionContextKey::to), modal);
    EXPECT_EQ(context->view(UITransitionContextKey::from), root->view());
    EXPECT_EQ(context->view(UITransitionContextKey::to), modal->view());
    // The kit has already put the new view into the container when the animator starts.
    EXPECT_EQ(modal->view()->superview(), context->containerView().get());
    EXPECT_TRUE(context->isAnimated());
    EXPECT_EQ(context->finalFrame(*modal), window->bounds());

    // The coordinator runs alongside at once and its completion after the callbacks.
    auto coordinator = modal->transitionCoordinator();
    ASSERT_NE(coordinator, nullptr);
    EXPECT_DOUBLE_EQ(coordinator->transitionDuration(), 0.25);
    // Returns true because the transition is still running; the same call after the end returns
    // false.
    EXPECT_TRUE(coordinator->animateAlongsideTransition(
        [&](const UIViewControllerTransitionCoordinatorContext& c) { journal->add(c.isAnimated() ? "alongside" : "?"); },
        [&](const UIViewControllerTransitionCoordinatorContext&) { journal->add("coordinator done"); }));
    // Goes far past the duration of 0.25, so time alone doesn't end the transition.
    loop.advance(5); // nothing happens until the animator completes
    EXPECT_EQ(journal->take(), (Calls { "B viewDidLoad", "R viewWillDisappear(true)", "B viewWillAppear(true)", "alongside" }));
    context->completeTransition(true);
    // These come from inside completeTransition, before any turn of the loop; "presented" is still
    // queued and follows later.
    EXPECT_EQ(journal->take(), (Calls { "R viewDidDisappear(true)", "B viewDidAppear(true)", "coordinator done" }));
    EXPECT_EQ(delegate->presentation->endings, 1);
    EXPECT_FALSE(coordinator->animateAlongsideTransition(nullptr, nullptr));
    {
        // Completing twice logs one message and has no other effect: the next take holds
        // "presented" and no second set of callbacks.
        ScopedUIKitLog log;
        context->completeTransition(true);
        EXPECT_EQ(log.messages.size(), 1u);
    }
    loop.runUntilIdle();
    EXPECT_EQ(journal->take(), (Calls { "presented" }));

    modal->dismiss(true);
    auto dismissal = delegate->dismissal->context;
    ASSERT_NE(dismissal, nullptr);
    EXPECT_EQ(dismissal->viewController(UITransitionContextKey::from), modal);
    EXPECT_EQ(dismissal->viewController(UITransitionContextKey::to), root);
    EXPECT_EQ(dismissal->view(UITransitionContextKey::to), root->view());
    dismissal->completeTransition(true);
    EXPECT_EQ(journal->take(),
        (Calls { "B viewWillDisappear(true)", "R viewWillAppear(true)", "B viewDidDisappear(true)", "R viewDidAppear(true)" }));
    // Put back where it was, below everything.
    EXPECT_EQ(window->subviews(), (std::vector<std::shared_ptr<UIView>> { root->view() }));

    // Over a presenter that stays, the presenter's view is not part of the transition.
    auto popup = make("P", Style::overFullScreen);
    popup->setTransitioningDelegate(delegate);
    // The delegate's animator is used even without animation, so this transition also stays open
    // until the test completes it.
    root->present(popup, false);
    EXPECT_FALSE(delegate->presentation->context->isAnimated());
    EXPECT_EQ(delegate->presentation->context->view(UITransitionContextKey::from), nullptr);
    delegate->presentation->context->completeTransition(true);
    popup->dismiss(false);
    // The same holds on the way back: the root's view was there all along, so there is none to
    // bring in.
    EXPECT_EQ(delegate->dismissal->context->view(UITransitionContextKey::to), nullptr);
    delegate->dismissal->context->completeTransition(true);

    // The delegate is held weakly: once its owner lets go, the kit animates by itself.
    delegate.reset();
    EXPECT_EQ(popup->transitioningDelegate(), nullptr);
    root->present(popup, false);
    EXPECT_EQ(root->presentedViewController(), popup);
    // Reached without a call to completeTransition, which shows that the manual animator was not
    // used.
    EXPECT_EQ(popup->appearanceState(), UIViewController::AppearanceState::appeared);
}

TEST_F(PresentationTest, ACancelledPresentationPutsEverythingBack)
{
    auto delegate = std::make_shared<ManualTransitioningDelegate>();
    auto modal = make("B");
    modal->setTransitioningDelegate(delegate);
    root->present(modal, true, journal->noter("presented"));
    journal->take();
    // Passing false cancels: the transition ends, but the presentation is undone.
    delegate->presentation->context->completeTransition(false);
    EXPECT_TRUE(delegate->presentation->context->transitionWasCancelled());
    // Both controllers had been told of the change, so both get the full opposite pair, first the
    // one that leaves and then the one that returns.
    EXPECT_EQ(journal->take(),
        (Calls { "B viewWillDisappear(true)", "B viewDidDisappear(true)", "R viewWillAppear(true)", "R viewDidAppear(true)" }));
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_EQ(window->subviews(), (std::vector<std::shared_ptr<UIView>> { root->view() }));
}

TEST_F(PresentationTest, DismissingDuringThePresentationWaitsForItsEnd)
{
    auto modal = make("B", Style::overFullScreen);
    root->present(modal, true, journal->noter("presented"));
    modal->dismiss(true, journal->noter("dismissed"));
    // The dismissal has written nothing yet, not even its "will" call.
    EXPECT_EQ(journal->take(), (Calls { "B viewDidLoad", "B viewWillAppear(true)" }));
    loop.runUntilIdle();
    // The waiting dismissal starts as soon as the presentation's transition ends, so B's
    // viewWillDisappear comes ahead of the queued "presented".
    EXPECT_EQ(journal->take(),
        (Calls { "B viewDidAppear(true)", "B viewWillDisappear(true)", "presented", "B viewDidDisappear(true)",
            "dismissed" }));
    EXPECT_EQ(root->presentedViewController(), nullptr);
}

TEST_F(PresentationTest, TheControllerInChargeOfTheScreenIsTheTopFullScreenOne)
{
    root->statusBarHidden = true;
    // Changing the field alone is not enough; this call makes the window ask again. The
    // presentations below need no such call.
    root->setNeedsStatusBarAppearanceUpdate();
    auto over = make("O", Style::overFullScreen);
    show(*root, over);
    EXPECT_TRUE(window->screenPreferences().statusBarHidden); // the root still decides
    over->dismiss(false);
    auto full = make("F", Style::fullScreen);
    show(*root, full);
    // F keeps the default, which shows the bar, and now overrides the root's wish to hide it.
    EXPECT_FALSE(window->screenPreferences().statusBarHidden);
    full->dismiss(false);
    EXPECT_TRUE(window->screenPreferences().statusBarHidden);
}

TEST_F(PresentationTest, WhatIsDismissedLivesUntilItsCompletionHasRunAndNoLonger)
{
    // Nothing but the presentations holds the controllers; each completion looks for them
    // through weak links, as a screen that reports after leaving does.
    struct Case {
        const char* name;
        Style style;
        bool chain;            // the screen presents another; both go at once
        bool whilePresenting;       // the dismissal waits for the presentation's end
    };
    for (const Case test : { Case { "full screen", Style::fullScreen, false, false },
             Case { "over full screen", Style::overFullScreen, false, false },
             Case { "a chain of two, dismissed by the root", Style::fullScreen, true, false },
             Case { "dismissed while still being presented", Style::overFullScreen, false, true } }) {
        SCOPED_TRACE(test.name);
        // Weak, so that this list doesn't keep alive what it watches.
        std::vector<std::weak_ptr<UIViewController>> weak;
        {
            // The strong pointers live in this inner block; after it, the presentations alone hold
            // the controllers.
            auto lower = make("B", test.style);
            root->present(lower, true);
            // Without this turn of the loop the presentation is still under way when dismiss is
            // called, which is what the last case needs.
            if (!test.whilePresenting)
                loop.runUntilIdle();
            weak.push_back(lower);
            if (test.chain) {
                auto upper = make("C", test.style);
                show(*lower, upper);
                weak.push_back(upper);
            }
        }
        std::vector<bool> aliveInCompletion;
        // A chain is dismissed by the root, which takes B and C away together; otherwise B
        // dismisses itself through a pointer locked for the call.
        auto dismisser = test.chain ? std::shared_ptr<UIViewController>(root) : weak.front().lock();
        // Captures locals of this round by reference, so the completion must run before the round
        // ends; the loop below sees to that.
        dismisser->dismiss(true, [&] {
            for (const auto& controller : weak)
                aliveInCompletion.push_back(!controller.expired());
        });
        // Must come before the loop runs: this pointer would keep B alive, hiding a release that
        // comes too early and failing the check for one that comes at last.
        dismisser.reset();
        loop.runUntilIdle();
        // Also checks that the completion ran exactly once: for the chain the list must be two
        // trues, where no run would leave it empty and two runs would give four.
        EXPECT_EQ(aliveInCompletion, std::vector<bool>(weak.size(), true));
        for (const auto& controller : weak)
            EXPECT_TRUE(controller.expired());  // and let go once the completion has run
        EXPECT_EQ(root->presentedViewController(), nullptr);
        journal->take();
    }
}
