/*
 * Keeps one duration and two scales from construction on and hands them to each animator its two
 * overrides create, so a presentation and its dismissal run on the same numbers.
 */
#pragma once

#include "Sources/Common/Controller/Popup/PopupTransitioningAnimator.hpp"

#include <memory>

// Supplies the popup transition for a popup's presentation and dismissal. Every popup
// uses 0.175 s, 0.8 and 1.0. Held by the popup (strongTransitioningDelegate); main thread.
class PopupTransitioningDelegate : public platform::UIViewControllerTransitioningDelegate {
public:
    // The order here is duration, scaleIn, scaleOut, whereas the animator's Context takes its
    // flag, the two scales and then the duration. All three are plain numbers, so check the order
    // when changing either list.
    PopupTransitioningDelegate(double duration, platform::CGFloat scaleIn, platform::CGFloat scaleOut)
        : duration_(duration)
        , scaleIn_(scaleIn)
        , scaleOut_(scaleOut)
    {
    }

    double duration() const { return duration_; }
    platform::CGFloat scaleIn() const { return scaleIn_; }
    platform::CGFloat scaleOut() const { return scaleOut_; }

    std::shared_ptr<platform::UIViewControllerAnimatedTransitioning> animationControllerForPresented(
        platform::UIViewController& presented, platform::UIViewController& presenting,
        platform::UIViewController& source) override;
    std::shared_ptr<platform::UIViewControllerAnimatedTransitioning> animationControllerForDismissed(
        platform::UIViewController& dismissed) override;

private:
    double duration_;
    platform::CGFloat scaleIn_;
    platform::CGFloat scaleOut_;
};
