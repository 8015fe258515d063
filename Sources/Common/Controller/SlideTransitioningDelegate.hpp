#pragma once

#include "Sources/Common/Controller/SlideTransitioningAnimator.hpp"
#include "platform/ui/controllers/UINavigationController.hpp"

#include <memory>

// Supplies the slide for a navigation stack's pushes and pops; any other operation gets
// the platform's own. The gallery uses 0.25 s and holds it in its stack's strongDelegate.
class SlideTransitioningDelegate : public platform::UINavigationControllerDelegate {
public:
    explicit SlideTransitioningDelegate(double duration)
        : duration_(duration)
    {
    }
    double duration() const { return duration_; }

    std::shared_ptr<platform::UIViewControllerAnimatedTransitioning> animationControllerFor(
        platform::UINavigationController& navigationController, platform::UINavigationControllerOperation operation,
        platform::UIViewController& from, platform::UIViewController& to) override;

private:
    double duration_;
};
