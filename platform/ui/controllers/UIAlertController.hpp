#pragma once

// A system alert: a title, a message and a list of actions, shown modally over the whole
// screen and drawn by the kit itself: a dimmed screen with a card in the middle (the
// alert style) or at the bottom (the action-sheet style).
//
// The controller presents itself over full screen (the presenter stays on screen below
// the dimming). Tapping an enabled action's button dismisses the alert (animated) and,
// once the dismissal has completed, runs that action's handler, so a handler that
// presents another controller finds the screen free. While that dismissal runs, further
// taps are ignored.
//
// Button order. The alert style lays out two actions side by side and more than two one
// below the other, in the order they were added. The action sheet lists its actions one
// below the other in the order added, except that the cancel action stands in a card of
// its own below them. The preferred action is drawn bold (without one, the cancel action is). A preferred action must be one
// of the alert's actions; another one is refused (logged).
//
// Objects: made through create(), held in shared_ptr. Main thread only.

#include "platform/ui/controllers/UIAlertAction.hpp"
#include "platform/ui/controllers/UIViewController.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class UIButton;

class UIAlertController : public UIViewController {
public:
    enum class Style { alert, actionSheet };

    // ---- creation ----
    static std::shared_ptr<UIAlertController> create(std::optional<std::string> title, std::optional<std::string> message, Style preferredStyle);

    // ---- content ----
    const std::optional<std::string>& title() const { return title_; }
    const std::optional<std::string>& message() const { return message_; }
    Style preferredStyle() const { return preferredStyle_; }

    // ---- actions ----
    // Adds the action at the end. An action already listed is not added twice.
    void addAction(std::shared_ptr<UIAlertAction> action);
    const std::vector<std::shared_ptr<UIAlertAction>>& actions() const { return actions_; }
    std::shared_ptr<UIAlertAction> preferredAction() const { return preferredAction_; }
    // Null clears it; an action that is not one of actions() is refused and logged.
    void setPreferredAction(std::shared_ptr<UIAlertAction> action);

    // ---- drawing ----
    // The button drawn for each action, in the order of actions() (loads the view).
    std::vector<std::shared_ptr<UIButton>> actionButtons();
    // The card that holds the title, the message and the buttons (loads the view).
    std::shared_ptr<UIView> cardView();

    // ---- events ----
    // What a tap on the action's button does: dismisses the alert and runs the handler
    // once the dismissal has completed. Ignored for a disabled action, an action that is
    // not listed, or while a tap is already being handled.
    void tapAction(const std::shared_ptr<UIAlertAction>& action);

protected:
    UIAlertController(std::optional<std::string> title, std::optional<std::string> message, Style preferredStyle);
    void loadView() override;

private:
    class AlertView;

    void updateButtonFonts();

    std::optional<std::string> title_;
    std::optional<std::string> message_;
    Style preferredStyle_;
    std::vector<std::shared_ptr<UIAlertAction>> actions_;
    std::shared_ptr<UIAlertAction> preferredAction_;
    std::shared_ptr<AlertView> alertView_;
    bool handlingTap_ = false;
};

} // namespace platform
