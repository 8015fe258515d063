/*
 * Runs a controller transition from start to end and supplies the platform's default animator.
 * start() hands the transition itself to the animator as its context; when the animator calls
 * completeTransition(), the owner's finish block runs first, then the completions collected by
 * animateAlongsideTransition(), then the animator's animationEnded(). completed_ guards the end:
 * once it is set, further blocks are refused and a second completeTransition() just logs a
 * warning.
 */
#include "platform/ui/controllers/ViewControllerTransition.hpp"

#include "platform/runloop/RunLoop.hpp"
#include "platform/ui/core/UIKitLog.hpp"
#include "platform/ui/core/UIView.hpp"
#include "platform/ui/controllers/UIViewController.hpp"

namespace platform {

std::shared_ptr<ViewControllerTransition> ViewControllerTransition::create(Participants participants, Finish finish)
{
    return std::shared_ptr<ViewControllerTransition>(new ViewControllerTransition(std::move(participants), std::move(finish)));
}

ViewControllerTransition::ViewControllerTransition(Participants participants, Finish finish)
    : participants_(std::move(participants))
    , finish_(std::move(finish))
{
}

void ViewControllerTransition::start(std::shared_ptr<UIViewControllerAnimatedTransitioning> animator)
{
    animator_ = std::move(animator);
    // An animator may complete before animateTransition() returns, and the finish block may then
    // drop the owner's reference; this one keeps the object alive until the call is over.
    auto protector = shared_from_this();
    animator_->animateTransition(protector);
}

std::shared_ptr<UIViewController> ViewControllerTransition::viewController(UITransitionContextKey key) const
{
    return key == UITransitionContextKey::from ? participants_.from : participants_.to;
}

std::shared_ptr<UIView> ViewControllerTransition::view(UITransitionContextKey key) const
{
    return key == UITransitionContextKey::from ? participants_.fromView : participants_.toView;
}

CGRect ViewControllerTransition::finalFrame(const UIViewController& controller) const
{
    // Compared by identity; the leaving controller, an unrelated one, or a transition without a
    // container gets the zero rect.
    if (&controller == participants_.to.get() && participants_.container)
        return participants_.container->bounds();
    return CGRect::zero();
}

double ViewControllerTransition::transitionDuration() const
{
    return animator_ ? animator_->transitionDuration(this) : 0;
}

void ViewControllerTransition::completeTransition(bool didComplete)
{
    if (completed_) {
        logUIKitWarning("completeTransition called on a transition that has already completed");
        return;
    }
    auto protector = shared_from_this();
    // Set before any block runs, so a block that calls back into completeTransition() or
    // animateAlongsideTransition() finds the transition already ended.
    completed_ = true;
    cancelled_ = !didComplete;
    if (auto finish = std::exchange(finish_, nullptr))
        finish(didComplete);
    for (auto& completion : std::exchange(completions_, {}))
        completion(*this);
    if (auto animator = std::exchange(animator_, nullptr))
        animator->animationEnded(didComplete);
}

bool ViewControllerTransition::animateAlongsideTransition(Block animation, Block completion)
{
    if (completed_)
        return false;
    if (animation)
        animation(*this);
    if (completion)
        completions_.push_back(std::move(completion));
    return true;
}

// ---- the platform's animator ----

double PlatformTransitionAnimator::transitionDuration(const UIViewControllerContextTransitioning* context) const
{
    return context && context->isAnimated() ? 0.3 : 0;
}

void PlatformTransitionAnimator::animateTransition(const std::shared_ptr<UIViewControllerContextTransitioning>& context)
{
    auto container = context->containerView();
    auto toView = context->view(UITransitionContextKey::to);
    auto fromView = context->view(UITransitionContextKey::from);
    if (container && toView) {
        toView->setFrame(container->bounds());
        // Going back, the arriving view goes just under the leaving one when that is in the
        // container, otherwise behind everything there.
        if (direction_ == Direction::back && fromView && fromView->superview() == container.get())
            container->insertSubviewBelow(toView, fromView.get());
        else if (direction_ == Direction::back)
            container->insertSubview(toView, 0);
        else
            container->addSubview(toView);
    }
    if (!context->isAnimated()) {
        context->completeTransition(true);
        return;
    }
    // The captured context keeps the transition alive until the main loop runs this.
    RunLoop::main().async([context] { context->completeTransition(true); });
}

} // namespace platform
