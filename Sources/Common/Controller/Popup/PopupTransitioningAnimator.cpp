/*
 * Runs the fade and scale for both directions of a popup's presentation. animateTransition() picks
 * the presented controller, prepares the container, sets the starting alpha and transform, then
 * animates to the end values and completes the context. The platform waits for that completion, so
 * each path through the method has to reach it.
 */
#include "Sources/Common/Controller/Popup/PopupTransitioningAnimator.hpp"

#include "Sources/Common/Controller/AnimatedDuration.hpp"
#include "Sources/Common/Controller/Popup/PopupTransitionable.hpp"
#include "platform/ui/core/UIView.hpp"
#include "platform/ui/controllers/UIViewController.hpp"

using namespace platform;

double PopupTransitioningAnimator::transitionDuration(const UIViewControllerContextTransitioning* context) const
{
    return animatedDuration(context, context_.duration);
}

void PopupTransitioningAnimator::animateTransition(const std::shared_ptr<UIViewControllerContextTransitioning>& context)
{
    auto source = context->viewController(UITransitionContextKey::from);
    auto destination = context->viewController(UITransitionContextKey::to);
    if (!source || !destination) {
        context->completeTransition(false);
        return;
    }
    const bool presenting = context_.presenting;
    // The popup is the destination when presenting and the source when dismissing; the fade and
    // scale apply to it alone.
    auto presented = presenting ? destination : source;
    auto* transitionable = dynamic_cast<PopupTransitionable*>(presented.get());
    auto animated = transitionable ? transitionable->popupView() : presented->view();
    auto container = context->containerView();

    if (presenting) {
        auto view = destination->view();
        // Set before any transform, since a frame is not meaningful on a scaled view, and the
        // scaled view may be this one.
        view->setFrame(source->view()->frame());
        view->setClipsToBounds(true);
        container->addSubview(view);
        // Settles the layout now, so that only alpha and transform change in the animation.
        container->layoutIfNeeded();
    } else {
        const auto style = context->presentationStyle();
        // Placed below the popup, so the fade uncovers it.
        if (style != UIModalPresentationStyle::overFullScreen && style != UIModalPresentationStyle::overCurrentContext)
            container->insertSubviewBelow(destination->view(), source->view().get());
    }

    auto presentedView = presented->view();
    presentedView->setAlpha(presenting ? 0 : 1);
    // With the default values the card grows from 0.8 to 1 when presenting; when dismissing it
    // stays at 1 and only the fade shows.
    animated->setTransform(presenting ? CGAffineTransform::makeScale(context_.scaleIn, context_.scaleIn)
                                      : CGAffineTransform::identity());
    const Context values = context_;
    UIView::animate(
        transitionDuration(context.get()), 0, UIViewAnimationOptions {},
        [&] {
            animated->setTransform(values.presenting ? CGAffineTransform::identity()
                                                     : CGAffineTransform::makeScale(values.scaleOut, values.scaleOut));
            presentedView->setAlpha(values.presenting ? 1 : 0);
        },
        [context](bool) { context->completeTransition(true); });
}
