/*
 * Asks for notification access with a two-button alert and passes the choice to a callback.
 * present() finds the key window's root controller, walks to the topmost presented one and shows
 * the alert there.
 */
#include "platform/system/NotificationPermissionAlert.hpp"

#include "platform/foundation/PlatformTexts.hpp"
#include "platform/ui/controllers/UIAlertAction.hpp"
#include "platform/ui/controllers/UIAlertController.hpp"
#include "platform/ui/controllers/UIViewController.hpp"
#include "platform/ui/core/UIWindow.hpp"

namespace platform {

namespace {

// Follows the chain of presented controllers to its end; with nothing presented, the root itself
// is returned.
std::shared_ptr<UIViewController> topController(UIViewController& root)
{
    auto top = root.sharedFromThis();
    while (auto presented = top->presentedViewController())
        top = presented;
    return top;
}

} // namespace

bool NotificationPermissionAlert::present(std::function<void(bool allowed)> answer)
{
    UIWindow* window = UIWindow::keyWindow();
    auto root = window ? window->rootViewController() : nullptr;
    // On false the answer callback is never called, so the caller has to handle that case itself.
    if (!root)
        return false;
    const auto& words = PlatformTexts::preferred();
    auto alert = UIAlertController::create(words.notificationTitle, words.notificationMessage, UIAlertController::Style::alert);
    // Each action keeps its own copy of the callback.
    alert->addAction(UIAlertAction::create(words.dontAllow, UIAlertAction::Style::normal, [answer](UIAlertAction&) { answer(false); }));
    auto allow = UIAlertAction::create(words.allow, UIAlertAction::Style::normal, [answer](UIAlertAction&) { answer(true); });
    alert->addAction(allow);
    alert->setPreferredAction(allow);
    topController(*root)->present(alert, true);
    return true;
}

} // namespace platform
