/*
 * Builds alert controllers whose buttons report back through closures. The two-button factories
 * share two helpers: answering() binds a fixed true or false to each button, and withTwoActions()
 * sets their order and the preferred one. openSettingsAlert() adds no buttons of its own; it wraps
 * the caller's completion in a handler for the question alert.
 */
#include "Alert/Alert.hpp"

#include "platform/foundation/URL.hpp"
#include "platform/foundation/URLOpener.hpp"
#include "platform/ui/app/UIApplication.hpp"

using platform::UIAlertAction;
using platform::UIAlertController;

namespace {

// An action whose handler passes `answer` to the closure, when there is one.
std::shared_ptr<UIAlertAction> answering(std::string title, UIAlertAction::Style style, const std::function<void(bool)>& handler, bool answer)
{
    // Each action captures its own copy of the handler, so state the handler holds by value is not
    // shared between the two buttons. The check matters because calling an empty std::function
    // throws.
    return UIAlertAction::create(std::move(title), style, [handler, answer](UIAlertAction&) {
        if (handler)
            handler(answer);
    });
}

// Adds the two actions in order and makes the second one preferred.
std::shared_ptr<UIAlertController> withTwoActions(std::shared_ptr<UIAlertController> controller,
    std::shared_ptr<UIAlertAction> first,
    std::shared_ptr<UIAlertAction> preferred)
{
    controller->addAction(std::move(first));
    // Copied here, not moved, because the next line needs the same action again; the preferred
    // action must be one the controller already has.
    controller->addAction(preferred);
    controller->setPreferredAction(std::move(preferred));
    return controller;
}

} // namespace

std::shared_ptr<UIAlertController> Alert::alert(std::optional<std::string> title,
    std::optional<std::string> message,
    std::string buttonTitle,
    std::function<void(UIAlertAction&)> handler)
{
    auto controller = UIAlertController::create(std::move(title), std::move(message), UIAlertController::Style::alert);
    // The wrapper is installed even without a handler, so the button still works and merely
    // dismisses the alert.
    controller->addAction(UIAlertAction::create(std::move(buttonTitle), UIAlertAction::Style::normal, [handler = std::move(handler)](UIAlertAction& action) {
        if (handler)
            handler(action);
    }));
    return controller;
}

std::shared_ptr<UIAlertController> Alert::alert(std::optional<std::string> title,
    std::optional<std::string> message,
    std::string confirmTitle,
    std::string cancelTitle,
    std::function<void(bool)> handler)
{
    return withTwoActions(UIAlertController::create(std::move(title), std::move(message), UIAlertController::Style::alert),
        answering(std::move(cancelTitle), UIAlertAction::Style::normal, handler, false),
        answering(std::move(confirmTitle), UIAlertAction::Style::normal, handler, true));
}

std::shared_ptr<UIAlertController> Alert::actionSheet(std::optional<std::string> title,
    std::optional<std::string> message,
    std::string destructiveTitle,
    std::string cancelTitle,
    std::function<void(bool)> handler)
{
    // The order of the arguments decides the preferred action: cancel comes second here, while the
    // question alert above puts confirm second.
    return withTwoActions(UIAlertController::create(std::move(title), std::move(message), UIAlertController::Style::actionSheet),
        answering(std::move(destructiveTitle), UIAlertAction::Style::destructive, handler, true),
        answering(std::move(cancelTitle), UIAlertAction::Style::cancel, handler, false));
}

std::shared_ptr<UIAlertController> Alert::openSettingsAlert(std::optional<std::string> title,
    std::optional<std::string> message,
    std::string confirmTitle,
    std::string cancelTitle,
    std::function<void(bool)> completion)
{
    return alert(std::move(title), std::move(message), std::move(confirmTitle), std::move(cancelTitle),
        [completion = std::move(completion)](bool confirmed) {
            // Runs ahead of the early returns, so the caller hears the answer even when no
            // settings page can be opened. After confirm it gets true and the opening is then
            // tried; after cancel it gets false and nothing more happens.
            if (completion)
                completion(confirmed);
            if (!confirmed)
                return;
            // The result may be empty, so it is tested before being dereferenced below.
            auto url = platform::URL::string(platform::URLOpener::openSettingsURLString);
            if (!url)
                return;
            auto& application = platform::UIApplication::shared();
            if (!application.canOpenURL(*url))
                return;
            application.open(*url);
        });
}
