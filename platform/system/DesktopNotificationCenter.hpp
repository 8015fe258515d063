#pragma once

// The desktop's notification centre. The phone keeps notifications in the system; here
// the centre keeps them itself:
//   - pending and delivered requests in $XDG_STATE_HOME/<app>/notifications.json (texts
//     stay in this file only). The centre reads the file once and keeps the state in
//     memory; changes apply there at once and the file is rewritten crash-safely (a new
//     file flushed to disk, then renamed over the old) on a worker thread, once for all
//     the changes of one turn of the main loop: a reschedule (everything removed, a
//     week's reminders added) is one write, not one per call, and the window does not
//     wait for the disk. add() answers once the file holding the request is on disk; a
//     crash before that loses only that turn's changes (the file keeps the state before
//     them, whole).
//     Before the program ends, waitUntilWritten() lets the last write finish, up to a time
//     limit (the game does this as it quits; dropping the centre does it too). A write
//     that fails is reported (and to the completions that waited for it) and loses
//     nothing: the state stays in memory and the next change, or waitUntilWritten(),
//     writes it again. When another process has replaced the file (the windowless
//     reminder mode delivering, or the game clearing what that mode delivered) and this
//     one has nothing unwritten, the next call reads it again. A file that is no JSON
//     object is set aside beside it (".corrupt") and reported; the centre starts empty;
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
// missing, and then that part is off. Main thread; completions come on the main queue.

#include "platform/runloop/WorkerThread.hpp"
#include "platform/system/UNUserNotificationCenter.hpp"

#include <chrono>
#include <cstdint>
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
    // Writes what is not yet on disk and waits for it, at most a few seconds.
    ~DesktopNotificationCenter() override;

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
    // The completion runs on the main queue once the state holding the request is on disk
    // and, for a repeating trigger, its timer is installed; with the write's error, else
    // the timer's. The timer is installed even when the write fails (the request stays in
    // memory and goes to disk with the next write).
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

    // ---- finishing ----
    // Hands over what is not yet on disk (again, after a failed write) and waits until it
    // is written, at most `limit`; false when it is not on disk by then.
    bool waitUntilWritten(std::chrono::milliseconds limit);

private:
    using Completion = std::function<void(std::optional<Error>)>;
    // What the main thread shares with the writes on the worker.
    struct Writer;

    explicit DesktopNotificationCenter(Files files);
    // The state as this process knows it: read on first use, and again when another
    // process has replaced the file while nothing here waits to be written.
    nlohmann::json& state() const;
    // The state after a change; written at the end of this turn.
    nlohmann::json& changeState();
    // Whether a change has not yet reached the disk.
    bool hasUnwrittenChanges() const;
    // Hands the state to the writer when it holds changes not handed over yet, or, when
    // asked, when the last write failed.
    enum class FailedWrite { waitsForTheNextChange, isWrittenAgain };
    void handOver(FailedWrite failedWrite);
    void storePermission(bool allowed);
    void removeEverything();

    Files files_;
    mutable std::optional<nlohmann::json> state_;
    std::uint64_t changes_ = 0;  // counts the changes to state_; the writes name the count they hold
    std::uint64_t handedOver_ = 0;
    bool handOverQueued_ = false;
    std::vector<Completion> waitingForWrite_;  // this turn's, not yet handed over
    std::shared_ptr<Writer> writer_;
    WorkerThread worker_;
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
