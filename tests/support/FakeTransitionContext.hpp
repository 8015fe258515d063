#pragma once

#include "platform/ui/core/UIView.hpp"
#include "platform/ui/controllers/UIViewController.hpp"
#include "platform/ui/controllers/UIViewControllerTransitioning.hpp"

#include <memory>
#include <vector>

// A transition context that a test fills by hand, to drive an animator without the
// platform: a container, the two controllers (either may be missing), the animated flag
// and the presentation style. It records every completeTransition() call.
class FakeTransitionContext : public platform::UIViewControllerContextTransitioning {
public:
    std::shared_ptr<platform::UIView> container = platform::UIView::create(platform::CGRect::fromXYWH(0, 0, 390, 844));
    std::shared_ptr<platform::UIViewController> from;
    std::shared_ptr<platform::UIViewController> to;
    bool animated = true;
    platform::UIModalPresentationStyle style = platform::UIModalPresentationStyle::overCurrentContext;
    std::vector<bool> completions;

    std::shared_ptr<platform::UIView> containerView() const override { return container; }
    std::shared_ptr<platform::UIViewController> viewController(platform::UITransitionContextKey key) const override
    {
        return key == platform::UITransitionContextKey::from ? from : to;
    }
    std::shared_ptr<platform::UIView> view(platform::UITransitionContextKey key) const override
    {
        auto controller = viewController(key);
        return controller ? controller->view() : nullptr;
    }
    bool isAnimated() const override { return animated; }
    platform::UIModalPresentationStyle presentationStyle() const override { return style; }
    platform::CGRect finalFrame(const platform::UIViewController&) const override { return container->bounds(); }
    bool transitionWasCancelled() const override { return false; }
    void completeTransition(bool didComplete) override { completions.push_back(didComplete); }
};
