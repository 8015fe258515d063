/*
 * Runs the popup animator and the slide animator through one fixture, so both are held to the same
 * contract with the transition context. A test fills the context with controllers, starts an
 * animator, moves the test clock and compares what the layers show with the expected transforms
 * and opacity. The context collects completion flags, where true means finished and false means
 * that a controller was missing. Two further tests go through the delegates, one by really
 * presenting a popup and one by asking for a navigation animator.
 */
#include "Sources/Common/Controller/Popup/Popup.hpp"
#include "Sources/Common/Controller/Popup/PopupTransitioningAnimator.hpp"
#include "Sources/Common/Controller/Popup/PopupTransitioningDelegate.hpp"
#include "Sources/Common/Controller/SlideTransitioningAnimator.hpp"
#include "Sources/Common/Controller/SlideTransitioningDelegate.hpp"

#include "tests/support/ControllerTestFixture.hpp"
#include "tests/support/FakeTransitionContext.hpp"
#include "tests/support/UITestSupport.hpp"

#include <gtest/gtest.h>

using namespace platform;

namespace {

class TransitionAnimatorsTest : public ControllerTestFixture {
protected:
    // Takes the loop's clock as the time of the sample, so advancing the loop is what moves an
    // animation on between two checks.
    LayerPresentation shown(const std::shared_ptr<UIView>& view) const { return view->layer().presentation(loop.clock().now()); }
    static CGAffineTransform scale(CGFloat s) { return CGAffineTransform::makeScale(s, s); }
    static CGAffineTransform shift(CGFloat x) { return CGAffineTransform::makeTranslation(x, 0); }

    // Shared by the helpers of one test only, as the test framework builds a new fixture for each.
    // Tests that loop over rows replace it, so completions from one row cannot count for the next.
    std::shared_ptr<FakeTransitionContext> context = std::make_shared<FakeTransitionContext>();
};

std::string describe(const CGAffineTransform& t)
{
    std::ostringstream out;
    out << "[" << t.a << " " << t.b << " " << t.c << " " << t.d << " " << t.tx << " " << t.ty << "]";
    return out.str();
}

} // namespace

TEST_F(TransitionAnimatorsTest, APopupFadesInWhileItsCardGrows)
{
    auto presenter = BaseViewController::create();
    auto popup = Popup::create(BaseViewController::create(), Popup::ContentSize::normal());
    // The presenter is only named as the from side here; its view is not placed in the container.
    context->from = presenter;
    context->to = popup;
    PopupTransitioningAnimator animator({ .presenting = true, .scaleIn = 0.8, .scaleOut = 1.0, .duration = 0.175 });
    EXPECT_EQ(animator.transitionDuration(context.get()), 0.175);
    // The duration may be asked for without a context, and the answer is then zero.
    EXPECT_EQ(animator.transitionDuration(nullptr), 0);
    animator.animateTransition(context);

    EXPECT_EQ(popup->view()->superview(), context->container.get());
    // The popup's view must clip its content from the start of the transition.
    EXPECT_TRUE(popup->view()->clipsToBounds());
    EXPECT_EQ(shown(popup->view()).opacity, 0);
    EXPECT_EQ(describe(shown(popup->canvasView()).transform), describe(scale(0.8)));
    // At 0.0875 of 0.175 the fade is half done. The tolerance of 0.01 allows for little easing, so
    // the fade has to be close to linear at this point.
    loop.advance(0.175 / 2);
    EXPECT_NEAR(shown(popup->view()).opacity, 0.5, 0.01);
    EXPECT_TRUE(context->completions.empty());
    // Goes past the end with 0.1125 to spare, after which one completion and the resting state are
    // expected.
    loop.advance(0.2);
    EXPECT_EQ(context->completions, (std::vector<bool> { true }));
    EXPECT_EQ(shown(popup->view()).opacity, 1);
    EXPECT_TRUE(shown(popup->canvasView()).transform.isIdentity());
}

TEST_F(TransitionAnimatorsTest, APopupFadesOutAtFullSizeAndPutsBackOnlyAPresenterItTookAway)
{
    struct Row {
        UIModalPresentationStyle style;
        // True for fullScreen only, the style in which the presenter's view has to be added to the
        // container again.
        bool reinserted;
    };
    for (const Row row : { Row { UIModalPresentationStyle::overCurrentContext, false },
             Row { UIModalPresentationStyle::overFullScreen, false }, Row { UIModalPresentationStyle::fullScreen, true } }) {
        auto presenter = BaseViewController::create();
        auto popup = Popup::create(BaseViewController::create(), Popup::ContentSize::normal());
        context = std::make_shared<FakeTransitionContext>();
        // Sets the scene a dismissal starts from, with the popup on screen and the presenter's
        // view outside the container.
        context->container->addSubview(popup->view());
        context->from = popup;
        context->to = presenter;
        context->style = row.style;
        // Scale and duration are left to their defaults. The checks below show that the default
        // closing scale is 1.0, so the card fades without shrinking.
        PopupTransitioningAnimator({ .presenting = false }).animateTransition(context);
        EXPECT_EQ(presenter->view()->superview() == context->container.get(), row.reinserted);
        if (row.reinserted) {
            // The presenter must go in at the bottom, or it would cover the popup while that
            // fades.
            EXPECT_EQ(context->container->subviews().front(), presenter->view());
        }
        EXPECT_EQ(shown(popup->view()).opacity, 1);
        loop.advance(1);
        EXPECT_EQ(context->completions, (std::vector<bool> { true }));
        // Alpha and transform are read from the view here, not from the layer's presentation, so
        // the end values must really have been set and not merely animated.
        EXPECT_EQ(popup->view()->alpha(), 0);
        EXPECT_EQ(describe(popup->canvasView()->transform()), describe(scale(1.0)));
    }
}

TEST_F(TransitionAnimatorsTest, WithoutAnimationTheEndStateComesAtOnce)
{
    auto popup = Popup::create(BaseViewController::create(), Popup::ContentSize::normal());
    context->from = BaseViewController::create();
    context->to = popup;
    // Makes the duration zero and the end state immediate, whatever the animator was built with.
    context->animated = false;
    PopupTransitioningAnimator animator({ .presenting = true });
    EXPECT_EQ(animator.transitionDuration(context.get()), 0);
    animator.animateTransition(context);
    EXPECT_EQ(shown(popup->view()).opacity, 1);
    EXPECT_TRUE(shown(popup->canvasView()).transform.isIdentity());
    // Gives any queued completion a chance to run; no time has to pass for it.
    loop.runUntilIdle();
    EXPECT_EQ(context->completions, (std::vector<bool> { true }));
}

TEST_F(TransitionAnimatorsTest, AMissingControllerEndsTheTransitionUnfinished)
{
    auto popup = Popup::create(BaseViewController::create(), Popup::ContentSize::normal());
    context->to = popup;
    // With no from controller each animator still has to report, with false, since a transition
    // that never completes would leave its owner waiting.
    PopupTransitioningAnimator({ .presenting = true }).animateTransition(context);
    SlideTransitioningAnimator(SlideTransitioningAnimator::Direction::push, 0.25).animateTransition(context);
    EXPECT_EQ(context->completions, (std::vector<bool> { false, false }));
    // Reporting failure must not load the popup's view as a side effect.
    EXPECT_FALSE(popup->isViewLoaded());
}

TEST_F(TransitionAnimatorsTest, APresentedPopupRunsThroughItsDelegate)
{
    auto root = BaseViewController::create();
    window->setRootViewController(root);
    // The root must have settled in the window before it presents.
    loop.runUntilIdle();
    auto popup = Popup::create(BaseViewController::create(), Popup::ContentSize::normal());
    root->present(popup, true);
    // Read before the clock moves: the popup is already in place but still transparent, so its own
    // transition is in use.
    EXPECT_EQ(shown(popup->view()).opacity, 0);
    loop.advance(1);
    EXPECT_EQ(root->presentedViewController(), popup);
    EXPECT_EQ(root->view()->window(), window.get()) << "the presenter stays under the popup";
    root->dismiss(true);
    // The dismissal is animated, so presenter and window let go of the popup only after this step.
    loop.advance(1);
    EXPECT_EQ(root->presentedViewController(), nullptr);
    // The dismissed popup's view must have left the window, not just become transparent.
    EXPECT_EQ(popup->view()->window(), nullptr);
}

TEST_F(TransitionAnimatorsTest, SlidesPushesInFromTheRightAndPopsInFromTheLeft)
{
    struct Row {
        SlideTransitioningAnimator::Direction direction;
        // Horizontal offset of the incoming view at the start, positive for the right side.
        CGFloat toStart;
        // Offset the outgoing view moves towards; both views travel in the same direction.
        CGFloat fromEnd;
    };
    for (const Row row : { Row { SlideTransitioningAnimator::Direction::push, 390, -390 },
             Row { SlideTransitioningAnimator::Direction::pop, -390, 390 } }) {
        context = std::make_shared<FakeTransitionContext>();
        auto from = BaseViewController::create();
        auto to = BaseViewController::create();
        from->view()->setFrame(context->container->bounds());
        to->view()->setFrame(context->container->bounds());
        context->container->addSubview(from->view());
        context->from = from;
        context->to = to;
        SlideTransitioningAnimator animator(row.direction, 0.25);
        animator.animateTransition(context);
        // Sampled at time zero: the incoming view is a full 390 aside, while the outgoing one has
        // not moved.
        EXPECT_EQ(describe(shown(to->view()).transform), describe(shift(row.toStart)));
        EXPECT_TRUE(shown(from->view()).transform.isIdentity());
        if (row.direction == SlideTransitioningAnimator::Direction::pop) {
            // The front entry is the lowest, so in a pop the returning screen lies under the one
            // that leaves.
            EXPECT_EQ(context->container->subviews().front(), to->view()) << "revealed below the top screen";
        }
        loop.advance(0.125);
        // Steady motion would give 195 to either side at this point. Up to 40 off is accepted,
        // which for a pop means 155 to 235.
        EXPECT_NEAR(shown(from->view()).transform.tx, row.fromEnd / 2, 40) << "under way";
        loop.advance(0.2);
        EXPECT_EQ(context->completions, (std::vector<bool> { true }));
        EXPECT_TRUE(to->view()->transform().isIdentity());
        // Both transforms are cleared after the slide, including that of the view which ended 390
        // aside, so neither carries an offset into its next use.
        EXPECT_TRUE(from->view()->transform().isIdentity());
    }
}

TEST_F(TransitionAnimatorsTest, OnlyPushesAndPopsSlide)
{
    auto navigation = UINavigationController::create({ BaseViewController::create() });
    auto a = BaseViewController::create();
    auto b = BaseViewController::create();
    SlideTransitioningDelegate delegate(0.25);
    // Only the operation differs between the calls, and the cast shows that the result is a slide
    // animator.
    auto push = std::dynamic_pointer_cast<SlideTransitioningAnimator>(
        delegate.animationControllerFor(*navigation, UINavigationControllerOperation::push, *a, *b));
    auto pop = std::dynamic_pointer_cast<SlideTransitioningAnimator>(
        delegate.animationControllerFor(*navigation, UINavigationControllerOperation::pop, *a, *b));
    ASSERT_TRUE(push && pop);
    EXPECT_TRUE(push->isPresenting());
    EXPECT_FALSE(pop->isPresenting());
    EXPECT_EQ(push->duration(), 0.25);
    // For an operation that is neither push nor pop the delegate returns null instead of an
    // animator.
    EXPECT_EQ(delegate.animationControllerFor(*navigation, UINavigationControllerOperation::none, *a, *b), nullptr);
}
