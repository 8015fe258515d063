#pragma once

// Repeating reminders while the game is closed, as user timers of the system's service
// manager: for each request a timer unit (OnCalendar from the trigger's weekday, hour and
// minute) and a one-shot service that starts the game's executable in its windowless mode
// (--deliver-reminder <token>), both in $XDG_CONFIG_HOME/systemd/user/ and named with the
// game's prefix. The request's identifier becomes a token of letters, digits and "_xx"
// escapes before it goes into a unit name or an argument; its texts never leave the
// notification state file. systemctl is run directly (no shell). Removing touches only
// units with the game's prefix. Main thread.

#include "platform/system/DesktopNotificationCenter.hpp"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class SystemdReminderTimers final : public ReminderTimers {
    struct Passkey { };

public:
    static constexpr const char* unitPrefix = "riddles-reminder-";
    static constexpr const char* deliverArgument = "--deliver-reminder";

    // Runs systemctl with these arguments; answers its exit status (none: not started).
    using Systemctl = std::function<std::optional<int>(const std::vector<std::string>& arguments)>;

    // None, after one line on standard error, when the user's service manager does not
    // answer (no systemd, no user session).
    static std::shared_ptr<SystemdReminderTimers> create(std::string executable, Systemctl systemctl = liveSystemctl());
    static Systemctl liveSystemctl();

    SystemdReminderTimers(Passkey, std::string executable, Systemctl systemctl);

    std::optional<Error> install(const UNNotificationRequest& request) override;
    void removeAll() override;

    static std::filesystem::path unitFolder();
    // A token of [A-Za-z0-9] and "_xx" (the byte in hex) for any other byte, and back.
    // Back gives none for anything token() would not have written from a reminder's
    // identifier: a stray character, a cut-short escape, an empty identifier, or bytes that
    // are not UTF-8 text.
    static std::string token(const std::string& identifier);
    static std::optional<std::string> identifier(const std::string& token);
    // "Mon *-*-* 21:00:00" for weekday 2 at 21:00; none without hour and minute.
    static std::optional<std::string> calendarSpecification(const DateComponents& components);

private:
    std::string executable_;
    Systemctl systemctl_;
};

} // namespace platform
