#include "UtilsCore/Sources/Extensions/UIKit/UINavigationController+Extensions.hpp"

#include "platform/runloop/DispatchQueue.hpp"

using platform::UINavigationController;
using platform::UIViewController;

void perform(UINavigationController& navigationController, const std::function<void()>& action, bool animated,
    std::function<void()> completion)
{
    if (auto* custom = dynamic_cast<NavigationActionPerforming*>(&navigationController)) {
        custom->perform(action, animated, std::move(completion));
        return;
    }
    performWithCoordinatorCompletion(navigationController, action, animated, std::move(completion));
}

void performWithCoordinatorCompletion(UINavigationController& navigationController, const std::function<void()>& action,
    bool animated, std::function<void()> completion)
{
    if (action)
        action();
    if (animated) {
        if (auto coordinator = navigationController.transitionCoordinator()) {
            coordinator->animateAlongsideTransition(nullptr,
                [completion = std::move(completion)](const platform::UIViewControllerTransitionCoordinatorContext&) {
                    platform::DispatchQueue::main().async([completion] {
                        if (completion)
                            completion();
                    });
                });
            return;
        }
    }
    if (completion)
        completion();
}

void push(UINavigationController& navigationController, const std::shared_ptr<UIViewController>& controller, bool animated,
    std::function<void()> completion)
{
    perform(navigationController, [&] { navigationController.pushViewController(controller, animated); }, animated,
        std::move(completion));
}

void pop(UINavigationController& navigationController, bool animated, std::function<void()> completion)
{
    perform(navigationController, [&] { navigationController.popViewController(animated); }, animated, std::move(completion));
}

void popTo(UINavigationController& navigationController, const std::shared_ptr<UIViewController>& controller, bool animated,
    std::function<void()> completion)
{
    perform(navigationController, [&] { navigationController.popToViewController(controller, animated); }, animated,
        std::move(completion));
}

void popToRoot(UINavigationController& navigationController, bool animated, std::function<void()> completion)
{
    perform(navigationController, [&] { navigationController.popToRootViewController(animated); }, animated,
        std::move(completion));
}

void withDelegate(UINavigationController& navigationController,
    const std::shared_ptr<platform::UINavigationControllerDelegate>& delegate, const std::function<void()>& body)
{
    auto previous = navigationController.delegate();
    navigationController.setDelegate(delegate);
    if (body)
        body();
    navigationController.setDelegate(previous);
}
