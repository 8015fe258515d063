#pragma once

#include "platform/ui/core/UIView.hpp"
#include "platform/ui/controllers/UIViewControllerTransitioning.hpp"

#include <memory>

// An animator that puts the arriving view in place (below the leaving one when that is
// in the container) and then waits: the test completes the transition through
// `context` when it wants to.
class ManualTransitionAnimator : public platform::UIViewControllerAnimatedTransitioning {
public:
    std::shared_ptr<platform::UIViewControllerContextTransitioning> context;
    int endings = 0;

    double transitionDuration(const platform::UIViewControllerContextTransitioning* context) const override
    {
        return context && context->isAnimated() ? 0.25 : 0;
    }
    void animateTransition(const std::shared_ptr<platform::UIViewControllerContextTransitioning>& context) override
    {
        using platform::UITransitionContextKey;
        this->context = context;
        auto to = context->view(UITransitionContextKey::to);
        auto from = context->view(UITransitionContextKey::from);
        auto container = context->containerView();
        if (!to)
            return;
        if (from && from->superview() == container.get())
            container->insertSubviewBelow(to, from.get());
        else
            container->addSubview(to);
    }
    void animationEnded(bool) override { ++endings; }
};
