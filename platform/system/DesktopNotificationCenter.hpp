#pragma once

// The desktop's notification centre. The phone keeps notifications in the system; here
// the centre keeps them itself:
//   - pending and delivered requests in $XDG_STATE_HOME/<app>/notifications.json, written
//     crash-safely and on disk before add() answers, so what is scheduled as the game
//     quits survives it (texts stay in this file only);
//   - the player's answer to the permission question in
//     $XDG_CONFIG_HOME/<app>/notifications-permission.json. Desktops have no permission
//     prompt of their own, so the first requestAuthorization() asks through the prompt the
//     application installs (a platform alert) and every later one answers from the file.
// Until the player allows notifications nothing is scheduled: add() keeps nothing and
// answers without an error, as the phone does for an application it will not show.
// "Don't allow" removes what the game had installed.
//
// A repeating trigger is handed to the reminder timers (one per request, started by the
// system while the game is closed) and a due notification to the display; either may be
// missing, and then that part is off. Main thread.

#include "platform/system/UNUserNotificationCenter.hpp"

#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

namespace platform {

// Shows due notifications to the player and reports clicks (desktop notification server).
class NotificationDisplay {
public:
    virtual ~NotificationDisplay() = default;
    // Shows it; `onClick` runs on the main thread when the player clicks it.
    virtual void show(const UNNotification& notification, std::function<void()> onClick) = 0;
    // Closes every notification this display has shown.
    virtual void closeAll() = 0;
};

// Starts the game in its windowless mode when a repeating request is due, while the game
// is closed (user timers of the system's service manager).
class ReminderTimers {
public:
    virtual ~ReminderTimers() = default;
    // Installs the request's timer, replacing one of the same identifier; `done` runs later
    // on the main thread, with the reason when the timer could not be installed.
    virtual void install(const UNNotificationRequest& request, std::function<void(std::optional<Error>)> done) = 0;
    // Removes every timer the game installed, and only those (before the installs that
    // follow it).
    virtual void removeAll() = 0;
};

class DesktopNotificationCenter final : public UNUserNotificationCenter,
                                        public std::enable_shared_from_this<DesktopNotificationCenter> {
public:
    // Asks the player; calls back once with whether notifications are allowed. Answers
    // false when it cannot ask now (no window to ask in); nothing is kept then.
    using PermissionPrompt = std::function<bool(std::function<void(bool allowed)>)>;

    struct Files {
        std::filesystem::path state;
        std::filesystem::path permission;
        // In the application's state and configuration folders.
        static Files standard();
    };

    static std::shared_ptr<DesktopNotificationCenter> create(Files files = Files::standard(),
        std::shared_ptr<NotificationDisplay> display = nullptr, std::shared_ptr<ReminderTimers> timers = nullptr);

    // ---- set-up ----
    void setPermissionPrompt(PermissionPrompt prompt) { prompt_ = std::move(prompt); }
    void setDisplay(std::shared_ptr<NotificationDisplay> display) { display_ = std::move(display); }
    void setTimers(std::shared_ptr<ReminderTimers> timers) { timers_ = std::move(timers); }
    // Whether the application is in front: a due notification is then offered to the
    // delegate (willPresent) instead of being shown.
    void setApplicationIsActive(std::function<bool()> isActive) { isActive_ = std::move(isActive); }
    // Runs when the player clicks a notification this centre showed, before the delegate
    // hears of it (the game brings its window to the front).
    void setOnClick(std::function<void()> onClick) { onClick_ = std::move(onClick); }

    // ---- UNUserNotificationCenter ----
    void requestAuthorization(UNAuthorizationOptions options,
        std::function<void(bool granted, std::optional<Error> error)> completion) override;
    void getAuthorizationStatus(std::function<void(UNAuthorizationStatus)> completion) override;
    void add(const UNNotificationRequest& request, std::function<void(std::optional<Error>)> completion) override;
    void removeAllDeliveredNotifications() override;
    void removeAllPendingNotificationRequests() override;
    void setDelegate(std::weak_ptr<UNUserNotificationCenterDelegate> delegate) override { delegate_ = std::move(delegate); }

    // ---- delivery ----
    // The pending request is due now: recorded as delivered, then offered to the delegate
    // while the application is active, otherwise shown. False when no such request is
    // pending (removed since the timer was set).
    bool deliver(const std::string& identifier);
    // The player clicked the notification of this request (in this process or, for the
    // windowless mode, in the one that showed it): the delegate hears didReceive.
    void respond(const std::string& identifier);

    // ---- state ----
    std::vector<UNNotificationRequest> pendingRequests() const;
    std::vector<UNNotification> deliveredNotifications() const;
    std::optional<bool> storedPermission() const;

private:
    explicit DesktopNotificationCenter(Files files);
    nlohmann::json readState() const;
    std::optional<Error> writeState(const nlohmann::json& state) const;
    // Writes it; a failure is reported and the state stays as it was on disk.
    void keepState(const nlohmann::json& state) const;
    void emptyList(const char* list) const;
    void storePermission(bool allowed);
    void removeEverything();

    Files files_;
    std::shared_ptr<NotificationDisplay> display_;
    std::shared_ptr<ReminderTimers> timers_;
    std::weak_ptr<UNUserNotificationCenterDelegate> delegate_;
    PermissionPrompt prompt_;
    std::function<bool()> isActive_;
    std::function<void()> onClick_;
    bool promptShowing_ = false;
    std::vector<std::function<void(bool)>> waitingForPrompt_;
};

// The JSON form of a request in the state file.
nlohmann::json jsonFromRequest(const UNNotificationRequest& request);
// None when the object is not a well-formed request.
std::optional<UNNotificationRequest> requestFromJSON(const nlohmann::json& json);

} // namespace platform
