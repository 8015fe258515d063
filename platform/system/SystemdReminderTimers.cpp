#include "platform/system/SystemdReminderTimers.hpp"

#include "platform/foundation/FileIO.hpp"
#include "platform/foundation/ProcessEnvironment.hpp"
#include "platform/foundation/StandardDirectories.hpp"
#include "platform/system/Process.hpp"

#include <cctype>
#include <cstdio>
#include <glib.h>

namespace platform {

namespace {

// One word of a unit file's command line: quoted, with the characters that systemd reads
// specially (quotes, backslashes, "%" specifiers, "$" variables) escaped.
std::string unitWord(const std::string& text)
{
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        if (c == '%')
            quoted += '%';
        if (c == '$')
            quoted += '$';
        quoted += c;
    }
    return quoted + "\"";
}

void write(const std::filesystem::path& file, const std::string& text)
{
    writeFileAtomically(file, Data(text.begin(), text.end()));
}

} // namespace

SystemdReminderTimers::Systemctl SystemdReminderTimers::liveSystemctl()
{
    return [](const std::vector<std::string>& arguments) {
        std::vector<std::string> command { "systemctl", "--user" };
        command.insert(command.end(), arguments.begin(), arguments.end());
        return Process::run(command, true);
    };
}

std::shared_ptr<SystemdReminderTimers> SystemdReminderTimers::create(std::string executable, Systemctl systemctl)
{
    if (systemctl({ "show-environment" }) != 0) {
        std::fprintf(stderr, "riddles: no user systemd; reminders are not scheduled while the game is closed\n");
        return nullptr;
    }
    return std::make_shared<SystemdReminderTimers>(Passkey {}, std::move(executable), std::move(systemctl));
}

SystemdReminderTimers::SystemdReminderTimers(Passkey, std::string executable, Systemctl systemctl)
    : executable_(std::move(executable))
    , systemctl_(std::move(systemctl))
{
}

std::filesystem::path SystemdReminderTimers::unitFolder()
{
    // The configuration folder's parent is $XDG_CONFIG_HOME (or ~/.config).
    return StandardDirectories::configuration().parent_path() / "systemd/user";
}

std::string SystemdReminderTimers::token(const std::string& identifier)
{
    static const char* hex = "0123456789abcdef";
    std::string result;
    for (unsigned char c : identifier) {
        if (std::isalnum(c) && c < 0x80) {
            result += static_cast<char>(c);
        } else {
            result += '_';
            result += hex[c >> 4];
            result += hex[c & 0xf];
        }
    }
    return result;
}

std::optional<std::string> SystemdReminderTimers::identifier(const std::string& token)
{
    auto hexValue = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        return -1;
    };
    std::string result;
    for (std::size_t i = 0; i < token.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(token[i]);
        if (c != '_') {
            if (c >= 0x80 || !std::isalnum(c))
                return std::nullopt;
            result += static_cast<char>(c);
            continue;
        }
        if (i + 2 >= token.size())
            return std::nullopt;
        const int high = hexValue(token[i + 1]);
        const int low = hexValue(token[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        result += static_cast<char>(high * 16 + low);
        i += 2;
    }
    // Every reminder has a name, and a name is text: anything else was never made by token().
    if (result.empty() || !g_utf8_validate(result.data(), static_cast<gssize>(result.size()), nullptr))
        return std::nullopt;
    return result;
}

std::optional<std::string> SystemdReminderTimers::calendarSpecification(const DateComponents& components)
{
    if (!components.hour || !components.minute)
        return std::nullopt;
    static const char* days[] = { "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat" };
    std::string onCalendar;
    if (components.weekday) {
        if (*components.weekday < 1 || *components.weekday > 7)
            return std::nullopt;
        onCalendar = std::string(days[*components.weekday - 1]) + " ";
    }
    char time[32];
    std::snprintf(time, sizeof time, "*-*-* %02d:%02d:00", *components.hour, *components.minute);
    return onCalendar + time;
}

std::optional<Error> SystemdReminderTimers::install(const UNNotificationRequest& request)
{
    const auto onCalendar = request.trigger ? calendarSpecification(request.trigger->dateComponents) : std::nullopt;
    if (!onCalendar)
        return Error("SystemdReminderTimers", 1, { { Error::localizedDescriptionKey, "the trigger names no time of day" } });
    const std::string name = unitPrefix + token(request.identifier);
    try {
        std::filesystem::create_directories(unitFolder());
        write(unitFolder() / (name + ".service"),
            "[Unit]\nDescription=A reminder of the drawing-riddle game\n\n[Service]\nType=oneshot\nExecStart="
                + unitWord(executable_) + " " + deliverArgument + " " + token(request.identifier) + "\n");
        write(unitFolder() / (name + ".timer"),
            "[Unit]\nDescription=A reminder of the drawing-riddle game\n\n[Timer]\nOnCalendar=" + *onCalendar
                + "\nUnit=" + name + ".service\n\n[Install]\nWantedBy=timers.target\n");
    } catch (const Error& error) {
        return error;
    } catch (const std::exception& error) {
        return Error("SystemdReminderTimers", 2, { { Error::localizedDescriptionKey, error.what() } });
    }
    systemctl_({ "daemon-reload" });
    if (systemctl_({ "enable", "--now", name + ".timer" }) != 0)
        return Error("SystemdReminderTimers", 3, { { Error::localizedDescriptionKey, "systemctl could not start " + name + ".timer" } });
    return std::nullopt;
}

void SystemdReminderTimers::removeAll()
{
    std::error_code error;
    std::vector<std::filesystem::path> units;
    for (const auto& entry : std::filesystem::directory_iterator(unitFolder(), error)) {
        const auto name = entry.path().filename().string();
        if (name.starts_with(unitPrefix))
            units.push_back(entry.path());
    }
    if (units.empty())
        return;
    for (const auto& unit : units)
        if (unit.extension() == ".timer")
            systemctl_({ "disable", "--now", unit.filename().string() });
    for (const auto& unit : units)
        std::filesystem::remove(unit, error);
    systemctl_({ "daemon-reload" });
}

} // namespace platform
