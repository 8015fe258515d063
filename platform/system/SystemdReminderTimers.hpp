#pragma once

// Repeating reminders while the game is closed, as user timers of the system's service
// manager: for each request a timer unit (OnCalendar from the trigger's weekday, hour and
// minute) and a one-shot service that starts the game's executable in its windowless mode
// (--deliver-reminder <token>), both in $XDG_CONFIG_HOME/systemd/user/ and named with the
// game's prefix. The request's identifier becomes a token of letters, digits and "_xx"
// escapes before it goes into a unit name or an argument; its texts never leave the
// notification state file. systemctl is run directly (no shell). Removing touches only
// units with the game's prefix.
//
// install() and removeAll() are called on the main thread and only note what is wanted;
// what one turn of the main loop asked for (a reschedule: remove all, then install a
// week's reminders) becomes one batch that a worker thread carries out in order: the
// stale timers stopped with one "disable --now", unit files removed and written, one
// "daemon-reload", one "enable --now" naming every installed timer. The service manager
// can take tens of milliseconds per command; the window keeps drawing meanwhile. Before
// the program ends, waitUntilDone() lets the batches finish, up to a time limit.

#include "platform/runloop/WorkerThread.hpp"
#include "platform/system/DesktopNotificationCenter.hpp"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class DispatchQueue;

class SystemdReminderTimers final : public ReminderTimers,
                                    public std::enable_shared_from_this<SystemdReminderTimers> {
    struct Passkey { };

public:
    static constexpr const char* unitPrefix = "riddles-reminder-";
    static constexpr const char* deliverArgument = "--deliver-reminder";

    // Runs systemctl with these arguments; answers its exit status (none: not started).
    // Called on the worker thread.
    using Systemctl = std::function<std::optional<int>(const std::vector<std::string>& arguments)>;

    // ---- creation ----
    // Starts the worker, which first asks whether the user's service manager answers; when
    // it does not (no systemd, no user session) it says so in one line on standard error
    // and installs nothing, answering every install without an error.
    static std::shared_ptr<SystemdReminderTimers> create(std::string executable, Systemctl systemctl = liveSystemctl());
    static Systemctl liveSystemctl();

    SystemdReminderTimers(Passkey, std::string executable, Systemctl systemctl);
    // Does not wait for a batch still running (waitUntilDone() does); it finishes alone.
    ~SystemdReminderTimers() override;

    // ---- ReminderTimers ----
    void install(const UNNotificationRequest& request, std::function<void(std::optional<Error>)> done) override;
    void removeAll() override;

    // ---- finishing ----
    // Hands over what this turn asked for and waits until every batch has run, at most
    // `limit`; false when the limit passed first. Main thread.
    bool waitUntilDone(std::chrono::milliseconds limit);

    // ---- units and tokens ----
    static std::filesystem::path unitFolder();
    // A token of [A-Za-z0-9] and "_xx" (the byte in hex) for any other byte, and back.
    // Back gives none for anything token() would not have written from a reminder's
    // identifier: a stray character, a cut-short escape, an empty identifier, or bytes that
    // are not UTF-8 text.
    static std::string token(const std::string& identifier);
    static std::optional<std::string> identifier(const std::string& token);
    // "Mon *-*-* 21:00:00" for weekday 2 at 21:00; none without hour and minute.
    static std::optional<std::string> calendarSpecification(const DateComponents& components);

    // ---- the game a reminder starts ----
    // A click on a reminder shown by the windowless mode starts the game, but the windowless
    // mode runs in the reminder's one-shot service, and when it ends the service manager
    // stops whatever is left of that service: the game with it. So the game is started as a
    // transient user service of its own (systemd-run), which outlives the reminder's and
    // gets the service manager's environment as it is at the click (the session's display
    // and bus). This is that command for the game's `command`.
    static std::vector<std::string> ownServiceCommand(const std::vector<std::string>& command);
    // Starts `command` so; when the service manager does not take it (no user systemd, or
    // the windowless mode was started by hand), says so in one line and starts it directly.
    static void startInOwnService(const std::vector<std::string>& command);

private:
    struct Install {
        std::string name;  // the units' name without extension
        std::string service;
        std::string timer;
        std::function<void(std::optional<Error>)> done;
    };
    // What one turn asked for.
    struct Batch {
        std::filesystem::path folder;  // unitFolder() when handed over
        bool removeAll = false;
        std::vector<Install> installs;
        // Installs that a later removeAll of the same turn undid: done without an error.
        std::vector<std::function<void(std::optional<Error>)>> undone;
    };
    struct Commands;

    // The batch of this turn, begun with a hand-over queued for the turn's end.
    Batch& nextBatch();
    void handOver();
    static void carryOut(Batch batch, const Systemctl& systemctl, DispatchQueue& mainQueue);
    static void answerWithoutTimers(Batch batch, DispatchQueue& mainQueue);

    std::string executable_;
    std::optional<Batch> next_;
    std::shared_ptr<Commands> commands_;
    WorkerThread worker_;
};

} // namespace platform
