/*
 * Moves two full-size views sideways by one width each, in opposite directions. animateTransition
 * takes both controllers from the context, places the incoming view in the container, shifts it
 * outside the visible area and then animates both transforms together. The completion closure must
 * reach completeTransition, since that call tells the platform that the transition is over.
 */
#include "Sources/Common/Controller/SlideTransitioningAnimator.hpp"

#include "Sources/Common/Controller/AnimatedDuration.hpp"
#include "platform/ui/core/UIView.hpp"
#include "platform/ui/controllers/UIViewController.hpp"

using namespace platform;

double SlideTransitioningAnimator::transitionDuration(const UIViewControllerContextTransitioning* context) const
{
    return animatedDuration(context, duration_);
}

void SlideTransitioningAnimator::animateTransition(const std::shared_ptr<UIViewControllerContextTransitioning>& context)
{
    auto source = context->viewController(UITransitionContextKey::from);
    auto destination = context->viewController(UITransitionContextKey::to);
    if (!source || !destination) {
        context->completeTransition(false);
        return;
    }
    auto container = context->containerView();
    auto from = source->view();
    auto to = destination->view();
    const bool push = isPresenting();
    if (push) {
        // The frame is set and the layout run before the widths are read below, because the start
        // offset is taken from the incoming view's bounds.
        to->setFrame(from->frame());
        to->setClipsToBounds(true);
        container->addSubview(to);
        container->layoutIfNeeded();
    } else {
        container->insertSubviewBelow(to, from.get());
    }

    const CGFloat toWidth = to->bounds().size.width;
    const CGFloat fromWidth = from->bounds().size.width;
    // With both views 390 wide, a push starts the incoming view at +390 and sends the outgoing one
    // to -390; a pop starts it at -390 and sends the other to +390.
    to->setTransform(CGAffineTransform::makeTranslation(push ? toWidth : -fromWidth, 0));
    from->setTransform(CGAffineTransform::identity());
    UIView::animate(
        transitionDuration(context.get()), 0, UIViewAnimationOptions {},
        [&] {
            to->setTransform(CGAffineTransform::identity());
            from->setTransform(CGAffineTransform::makeTranslation(push ? -fromWidth : toWidth, 0));
        },
        [context, from](bool) {
            // Without this reset the outgoing view would stay shifted by a whole width after the
            // transition. The closure holds copies of both pointers, which keeps them alive until
            // the animation ends.
            from->setTransform(CGAffineTransform::identity());
            context->completeTransition(true);
        });
}
