/*
 * Drives the popup animator by hand through a fake transition context and samples the layers at
 * chosen moments of the test clock. The context supplies the two controllers, the container, the
 * presentation style and whether to animate, and it records the flag of each completion. The cases
 * cover fading in, fading out, running without animation and a missing controller. The last test
 * takes the real path instead, presenting and dismissing a popup from a root controller.
 */
#include "Sources/Common/Controller/Popup/Popup.hpp"
#include "Sources/Common/Controller/Popup/PopupTransitioningAnimator.hpp"
#include "Sources/Common/Controller/Popup/PopupTransitioningDelegate.hpp"
#include "Sources/Common/Controller/SlideTransitioningAnimator.hpp"

#include "tests/support/ControllerTestFixture.hpp"
#include "tests/support/FakeTransitionContext.hpp"
#include "tests/support/UITestSupport.hpp"

#include <gtest/gtest.h>

using namespace platform;

namespace {

class PopupTransitioningAnimatorTest : public ControllerTestFixture {
protected:
    // Gives what the layer shows at the loop's current time. During an animation this differs from
    // the view's own properties, which hold the set value and not the one on screen.
    LayerPresentation shown(const std::shared_ptr<UIView>& view) const { return view->layer().presentation(loop.clock().now()); }
    static CGAffineTransform scale(CGFloat s) { return CGAffineTransform::makeScale(s, s); }

    // Members a test does not set keep the fake's defaults; the fade-out test makes a new context
    // for each row.
    std::shared_ptr<FakeTransitionContext> context = std::make_shared<FakeTransitionContext>();
};

} // namespace

TEST_F(PopupTransitioningAnimatorTest, APopupFadesInWhileItsCardGrows)
{
    auto presenter = BaseViewController::create();
    auto popup = Popup::create(BaseViewController::create(), Popup::ContentSize::normal());
    context->from = presenter;
    context->to = popup;
    PopupTransitioningAnimator animator({ .presenting = true, .scaleIn = 0.8, .scaleOut = 1.0, .duration = 0.175 });
    EXPECT_EQ(animator.transitionDuration(context.get()), 0.175);
    // A missing context gives a duration of zero and must not be dereferenced.
    EXPECT_EQ(animator.transitionDuration(nullptr), 0);
    animator.animateTransition(context);

    EXPECT_EQ(popup->view()->superview(), context->container.get());
    EXPECT_TRUE(popup->view()->clipsToBounds());
    // The clock has not moved yet, so these are the starting values: fully transparent, with the
    // card at 0.8 of its size.
    EXPECT_EQ(shown(popup->view()).opacity, 0);
    EXPECT_EQ(describe(shown(popup->canvasView()).transform), describe(scale(0.8)));
    loop.advance(0.175 / 2);
    // Half of the duration gives half of the opacity, and the transition must not have reported
    // its end by then.
    EXPECT_NEAR(shown(popup->view()).opacity, 0.5, 0.01);
    EXPECT_TRUE(context->completions.empty());
    // The total is now 0.0875 + 0.2 = 0.2875, past the duration of 0.175.
    loop.advance(0.2);
    EXPECT_EQ(context->completions, (std::vector<bool> { true }));
    EXPECT_EQ(shown(popup->view()).opacity, 1);
    EXPECT_TRUE(shown(popup->canvasView()).transform.isIdentity());
}

TEST_F(PopupTransitioningAnimatorTest, APopupFadesOutAtFullSizeAndPutsBackOnlyAPresenterItTookAway)
{
    struct Row {
        UIModalPresentationStyle style;
        // Whether the animator must put the presenter's view back into the container. Only
        // fullScreen expects it; the two over styles leave the presenter where it was.
        bool reinserted;
    };
    for (const Row row : { Row { UIModalPresentationStyle::overCurrentContext, false },
             Row { UIModalPresentationStyle::overFullScreen, false }, Row { UIModalPresentationStyle::fullScreen, true } }) {
        auto presenter = BaseViewController::create();
        auto popup = Popup::create(BaseViewController::create(), Popup::ContentSize::normal());
        context = std::make_shared<FakeTransitionContext>();
        // When a dismissal starts, the popup's view is already in the container.
        context->container->addSubview(popup->view());
        context->from = popup;
        context->to = presenter;
        context->style = row.style;
        // The animator is a temporary that is gone after this statement, so the running animation
        // must finish without it.
        PopupTransitioningAnimator({ .presenting = false }).animateTransition(context);
        EXPECT_EQ(presenter->view()->superview() == context->container.get(), row.reinserted);
        if (row.reinserted) {
            // The front of the list is the lowest subview, so the returning presenter lies beneath
            // the fading popup.
            EXPECT_EQ(context->container->subviews().front(), presenter->view());
        }
        EXPECT_EQ(shown(popup->view()).opacity, 1);
        loop.advance(1);
        EXPECT_EQ(context->completions, (std::vector<bool> { true }));
        EXPECT_EQ(popup->view()->alpha(), 0);
        EXPECT_EQ(describe(popup->canvasView()->transform()), describe(scale(1.0)));
    }
}

TEST_F(PopupTransitioningAnimatorTest, WithoutAnimationTheEndStateComesAtOnce)
{
    auto popup = Popup::create(BaseViewController::create(), Popup::ContentSize::normal());
    context->from = BaseViewController::create();
    context->to = popup;
    context->animated = false;
    PopupTransitioningAnimator animator({ .presenting = true });
    // The context overrides the animator's own duration when it is not animated.
    EXPECT_EQ(animator.transitionDuration(context.get()), 0);
    animator.animateTransition(context);
    // Checked before the loop runs, so the final look must already be set when animateTransition
    // returns.
    EXPECT_EQ(shown(popup->view()).opacity, 1);
    EXPECT_TRUE(shown(popup->canvasView()).transform.isIdentity());
    loop.runUntilIdle();
    EXPECT_EQ(context->completions, (std::vector<bool> { true }));
}

TEST_F(PopupTransitioningAnimatorTest, AMissingControllerEndsTheTransitionUnfinished)
{
    auto popup = Popup::create(BaseViewController::create(), Popup::ContentSize::normal());
    // The from controller is left unset. Both animators get this same context, so two false flags
    // are expected, one from each.
    context->to = popup;
    PopupTransitioningAnimator({ .presenting = true }).animateTransition(context);
    SlideTransitioningAnimator(SlideTransitioningAnimator::Direction::push, 0.25).animateTransition(context);
    EXPECT_EQ(context->completions, (std::vector<bool> { false, false }));
    // The animator must give up before it touches the popup's view.
    EXPECT_FALSE(popup->isViewLoaded());
}

TEST_F(PopupTransitioningAnimatorTest, APresentedPopupRunsThroughItsDelegate)
{
    auto root = BaseViewController::create();
    window->setRootViewController(root);
    loop.runUntilIdle();
    auto popup = Popup::create(BaseViewController::create(), Popup::ContentSize::normal());
    root->present(popup, true);
    // Zero opacity right after the call shows that the presentation went through the fade.
    EXPECT_EQ(shown(popup->view()).opacity, 0);
    loop.advance(1);
    EXPECT_EQ(root->presentedViewController(), popup);
    EXPECT_EQ(root->view()->window(), window.get()) << "the presenter stays under the popup";
    root->dismiss(true);
    loop.advance(1);
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_EQ(popup->view()->window(), nullptr);
}
