/*
 * Answers both halves of a popup's transition with a fresh PopupTransitioningAnimator carrying the
 * stored scales and duration. The Context's first field, true for presenting and false for
 * dismissing, is all that differs between them.
 */
#include "Sources/Common/Controller/Popup/PopupTransitioningDelegate.hpp"

using namespace platform;

std::shared_ptr<UIViewControllerAnimatedTransitioning> PopupTransitioningDelegate::animationControllerForPresented(
    UIViewController&, UIViewController&, UIViewController&)
{
    return std::make_shared<PopupTransitioningAnimator>(PopupTransitioningAnimator::Context { true, scaleIn_, scaleOut_, duration_ });
}

std::shared_ptr<UIViewControllerAnimatedTransitioning> PopupTransitioningDelegate::animationControllerForDismissed(UIViewController&)
{
    return std::make_shared<PopupTransitioningAnimator>(PopupTransitioningAnimator::Context { false, scaleIn_, scaleOut_, duration_ });
}
