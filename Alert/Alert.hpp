#pragma once

#include "platform/ui/controllers/UIAlertController.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>

// Factories for the system alerts the game shows. Each builds a configured alert and
// presents nothing: the caller presents it. Titles and messages are optional (absent
// leaves that part out); button titles are required. The closures are held by the alert's
// actions for as long as the alert lives, and run after the alert has been dismissed.
// The application adds factories of its own beside these. Main thread only.
class Alert {
public:
    Alert() = default;

    // A message with one button (default style), no preferred action. The handler, when
    // given, receives the tapped action.
    static std::shared_ptr<platform::UIAlertController> alert(std::optional<std::string> title,
        std::optional<std::string> message,
        std::string buttonTitle,
        std::function<void(platform::UIAlertAction&)> handler = { });

    // A question: the cancel button first, then the confirm button (both default style),
    // the confirm button preferred. The handler hears true after confirm, false after
    // cancel.
    static std::shared_ptr<platform::UIAlertController> alert(std::optional<std::string> title,
        std::optional<std::string> message,
        std::string confirmTitle,
        std::string cancelTitle,
        std::function<void(bool)> handler);

    // An action sheet: the destructive action, then the cancel action (cancel style),
    // the cancel action preferred. The handler hears true after the destructive action,
    // false after cancel.
    static std::shared_ptr<platform::UIAlertController> actionSheet(std::optional<std::string> title,
        std::optional<std::string> message,
        std::string destructiveTitle,
        std::string cancelTitle,
        std::function<void(bool)> handler);

    // The question alert whose confirmation then opens the application's page in the
    // system settings, when the platform can open it. The completion, when given, hears
    // the answer first, whatever it is.
    static std::shared_ptr<platform::UIAlertController> openSettingsAlert(std::optional<std::string> title,
        std::optional<std::string> message,
        std::string confirmTitle,
        std::string cancelTitle,
        std::function<void(bool)> completion = { });
};
