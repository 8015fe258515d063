/*
 * Maps the navigation operation to a slide direction and builds a new animator for each
 * transition, with the one stored duration.
 */
#include "Sources/Common/Controller/SlideTransitioningDelegate.hpp"

using namespace platform;

std::shared_ptr<UIViewControllerAnimatedTransitioning> SlideTransitioningDelegate::animationControllerFor(
    UINavigationController&, UINavigationControllerOperation operation, UIViewController&, UIViewController&)
{
    switch (operation) {
    case UINavigationControllerOperation::push:
        return std::make_shared<SlideTransitioningAnimator>(SlideTransitioningAnimator::Direction::push, duration_);
    case UINavigationControllerOperation::pop:
        return std::make_shared<SlideTransitioningAnimator>(SlideTransitioningAnimator::Direction::pop, duration_);
    // A null pointer means that no custom animator is supplied, so operations other than push and
    // pop do not slide.
    default:
        return nullptr;
    }
}
