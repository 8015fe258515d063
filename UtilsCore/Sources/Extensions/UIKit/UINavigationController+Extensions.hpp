#pragma once

#include "platform/ui/controllers/UINavigationController.hpp"

#include <functional>
#include <memory>

// Navigation-stack operations with a completion. Main thread only.
//
// perform() runs the action; when `animated` is true and the action started a transition
// (the navigation controller has a transition coordinator), the completion is queued on
// the main queue once the transition has ended; otherwise it runs at once, before
// perform() returns. The four stack operations go through perform() with the platform's
// call and the same flag, so a navigation controller that implements
// NavigationActionPerforming changes all of them.

// A navigation controller that completes its operations its own way implements this.
class NavigationActionPerforming {
public:
    virtual ~NavigationActionPerforming() = default;
    virtual void perform(const std::function<void()>& action, bool animated, std::function<void()> completion) = 0;
};

void perform(platform::UINavigationController& navigationController, const std::function<void()>& action, bool animated,
    std::function<void()> completion = { });
// The rule above, for NavigationActionPerforming implementations to fall back on.
void performWithCoordinatorCompletion(platform::UINavigationController& navigationController,
    const std::function<void()>& action, bool animated, std::function<void()> completion);

void push(platform::UINavigationController& navigationController, const std::shared_ptr<platform::UIViewController>& controller,
    bool animated, std::function<void()> completion = { });
void pop(platform::UINavigationController& navigationController, bool animated, std::function<void()> completion = { });
void popTo(platform::UINavigationController& navigationController, const std::shared_ptr<platform::UIViewController>& controller,
    bool animated, std::function<void()> completion = { });
void popToRoot(platform::UINavigationController& navigationController, bool animated,
    std::function<void()> completion = { });

// Runs `body` with `delegate` as the navigation controller's delegate, then puts the
// previous one back.
void withDelegate(platform::UINavigationController& navigationController,
    const std::shared_ptr<platform::UINavigationControllerDelegate>& delegate, const std::function<void()>& body);
