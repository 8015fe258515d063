/*
 * Requests noted on the main thread become unit files and systemctl calls on a worker thread.
 * install() and removeAll() fill the batch that nextBatch() opens, and handOver() moves it to the
 * worker at the end of the turn or when waitUntilDone() asks. There carryOut() applies it, or
 * answerWithoutTimers() does when the first command found no service manager. Answers to callers
 * go back through the main queue. The main thread alone touches the pending batch, and the
 * worker's jobs hold the shared Commands rather than the object, so they can outlive it.
 */
#include "platform/system/SystemdReminderTimers.hpp"

#include "platform/foundation/FileIO.hpp"
#include "platform/foundation/ProcessEnvironment.hpp"
#include "platform/foundation/StandardDirectories.hpp"
#include "platform/runloop/DispatchQueue.hpp"
#include "platform/system/Process.hpp"

#include <cctype>
#include <cstdio>
#include <set>

#include <glib.h>

namespace platform {

namespace {

// One word of a unit file's command line: quoted, with the characters that systemd reads
// specially (quotes, backslashes, "%" specifiers, "$" variables) escaped.
std::string unitWord(const std::string& text)
{
    std::string quoted = "\"";
    for (char c : text) {
        // Quotes and backslashes get a backslash in front, while "%" and "$" are doubled:
        // /opt/50%/game becomes "/opt/50%%/game", quotes included.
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

// The codes used here: 1 for a trigger that gives no calendar time, 2 for an exception other than
// Error while writing units, 3 for a failed enable.
Error unitError(int code, const std::string& description)
{
    return Error("SystemdReminderTimers", code, { { Error::localizedDescriptionKey, description } });
}

} // namespace

// What the batches need on the worker's thread; only that thread uses it once made.
struct SystemdReminderTimers::Commands {
    Systemctl systemctl;
    bool available = false;  // the service manager answered the first command
};

SystemdReminderTimers::Systemctl SystemdReminderTimers::liveSystemctl()
{
    // Every call gets "--user" in front, so callers pass just the subcommand and its arguments.
    return [](const std::vector<std::string>& arguments) {
        std::vector<std::string> command { "systemctl", "--user" };
        command.insert(command.end(), arguments.begin(), arguments.end());
        return Process::run(command, true);
    };
}

// The object must be owned by a shared_ptr, because nextBatch() takes weak_from_this(). The
// private Passkey keeps outside code from constructing it any other way.
std::shared_ptr<SystemdReminderTimers> SystemdReminderTimers::create(std::string executable, Systemctl systemctl)
{
    return std::make_shared<SystemdReminderTimers>(Passkey {}, std::move(executable), std::move(systemctl));
}

SystemdReminderTimers::SystemdReminderTimers(Passkey, std::string executable, Systemctl systemctl)
    : executable_(std::move(executable))
    , commands_(std::make_shared<Commands>(Commands { std::move(systemctl) }))
{
    // The worker's first command asks whether the service manager answers at all.
    worker_.post([commands = commands_] {
        // A command that could not be started answers none, which does not equal 0, so it counts
        // as unavailable just like a nonzero status. Later batches read this flag on the same
        // thread.
        commands->available = commands->systemctl({ "show-environment" }) == 0;
        if (!commands->available)
            std::fprintf(stderr, "riddles: no user systemd; reminders are not scheduled while the game is closed\n");
    });
}

SystemdReminderTimers::~SystemdReminderTimers() = default;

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
        // The 0x80 test keeps the result independent of the locale, where isalnum may accept
        // higher bytes. The underscore is not alphanumeric and is escaped too, as "_5f", so a bare
        // "_" in a token can only begin an escape.
        if (std::isalnum(c) && c < 0x80) {
            result += static_cast<char>(c);
        } else {
            // Always two digits, high half first: a space (0x20) gives "_20", so "day 2" becomes
            // "day_202". The fixed width lets identifier() tell the escape from the "2" after it.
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
        // Lower case only, as token() writes it; "_5F" is refused.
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
        // Both digits must lie inside the token: in "a_2" the escape starts at index 1 and 1 + 2
        // reaches the size 3, so it is cut short.
        if (i + 2 >= token.size())
            return std::nullopt;
        const int high = hexValue(token[i + 1]);
        const int low = hexValue(token[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        result += static_cast<char>(high * 16 + low);
        // Skips the two digits; the loop's own step passes the underscore.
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
        // Weekdays count from 1 for Sunday to 7 for Saturday. The check must come before the
        // lookup, which uses weekday - 1 as the index.
        if (*components.weekday < 1 || *components.weekday > 7)
            return std::nullopt;
        onCalendar = std::string(days[*components.weekday - 1]) + " ";
    }
    // Without a weekday the text has no day prefix, so 9:05 gives "*-*-* 09:05:00", which matches
    // every day.
    char time[32];
    std::snprintf(time, sizeof time, "*-*-* %02d:%02d:00", *components.hour, *components.minute);
    return onCalendar + time;
}

std::vector<std::string> SystemdReminderTimers::ownServiceCommand(const std::vector<std::string>& command)
{
    // --collect: the unit goes once the game ends, whatever its exit status; --quiet: the
    // unit's name is not worth a line.
    std::vector<std::string> run { "systemd-run", "--user", "--quiet", "--collect",
        "--description=The drawing-riddle game, opened from a reminder", "--" };
    // The "--" before these words ends systemd-run's own options, so arguments of the game that
    // begin with dashes reach the game.
    run.insert(run.end(), command.begin(), command.end());
    return run;
}

void SystemdReminderTimers::startInOwnService(const std::vector<std::string>& command)
{
    // A nonzero status and a systemd-run that could not be started both lead to the direct start
    // below.
    if (Process::run(ownServiceCommand(command), true) == 0)
        return;
    std::fprintf(stderr, "riddles: the user service manager did not start the game; it is started directly\n");
    Process::start(command);
}

void SystemdReminderTimers::install(const UNNotificationRequest& request, std::function<void(std::optional<Error>)> done)
{
    // A request without a trigger ends up here with no specification as well, and is answered with
    // the same error.
    const auto onCalendar = request.trigger ? calendarSpecification(request.trigger->dateComponents) : std::nullopt;
    if (!onCalendar) {
        // Queued rather than called, so that done never runs inside install(), whichever way the
        // request goes.
        DispatchQueue::main().async([done] { done(unitError(1, "the trigger names no time of day")); });
        return;
    }
    const std::string name = unitPrefix + token(request.identifier);
    // The timer names the service it starts, and the service passes the token back to the
    // executable. Only the timer has an [Install] section, since it is the unit that gets enabled;
    // the service runs when the timer elapses.
    Install unit { name,
        "[Unit]\nDescription=A reminder of the drawing-riddle game\n\n[Service]\nType=oneshot\nExecStart="
            + unitWord(executable_) + " " + deliverArgument + " " + token(request.identifier) + "\n",
        "[Unit]\nDescription=A reminder of the drawing-riddle game\n\n[Timer]\nOnCalendar=" + *onCalendar
            + "\nUnit=" + name + ".service\n\n[Install]\nWantedBy=timers.target\n",
        std::move(done) };
    auto& batch = nextBatch();
    // A second install of the same request in one turn replaces the first.
    for (auto& earlier : batch.installs) {
        // Equal names mean equal identifiers, because token() maps different identifiers to
        // different tokens. The replaced request is still answered, without an error, and the
        // batch keeps one entry per unit.
        if (earlier.name == unit.name) {
            batch.undone.push_back(std::move(earlier.done));
            earlier = std::move(unit);
            return;
        }
    }
    batch.installs.push_back(std::move(unit));
}

// Order within a turn matters: installs noted before this call are dropped, while those noted
// after it stay, since carryOut() removes old units before it writes new ones.
void SystemdReminderTimers::removeAll()
{
    auto& batch = nextBatch();
    batch.removeAll = true;
    for (auto& install : batch.installs)
        batch.undone.push_back(std::move(install.done));
    batch.installs.clear();
}

SystemdReminderTimers::Batch& SystemdReminderTimers::nextBatch()
{
    // Only the first request of a turn queues a hand-over; later ones join the same batch. The
    // weak pointer lets the queued task do nothing if the object has gone by then.
    if (!next_) {
        next_.emplace();
        // At the end of this turn of the main loop.
        DispatchQueue::main().async([weak = weak_from_this()] {
            if (auto timers = weak.lock())
                timers->handOver();
        });
    }
    return *next_;
}

void SystemdReminderTimers::handOver()
{
    // Nothing is pending when waitUntilDone() has already handed over the batch before the queued
    // task runs.
    if (!next_)
        return;
    // The folder is looked up here, on the main thread, and travels with the batch.
    next_->folder = unitFolder();
    worker_.post([commands = commands_, batch = std::move(*next_), mainQueue = &DispatchQueue::main()]() mutable {
        if (commands->available)
            carryOut(std::move(batch), commands->systemctl, *mainQueue);
        else
            answerWithoutTimers(std::move(batch), *mainQueue);
    });
    // A moved-from optional still counts as filled. Without the reset, nextBatch() would reuse the
    // old batch and queue no further hand-over.
    next_.reset();
}

bool SystemdReminderTimers::waitUntilDone(std::chrono::milliseconds limit)
{
    // The queued hand-over cannot run while this call blocks the main thread, so the batch is
    // passed on first. Completions are only queued by the worker; they run when the main queue is
    // next served.
    handOver();
    return worker_.waitUntilDone(limit);
}

// Worker thread. Stale timers are stopped before their files go (systemctl cannot disable
// a unit whose file is gone); one reload then makes the service manager read the new and
// rewritten files, and one enable starts every timer of the batch.
void SystemdReminderTimers::carryOut(Batch batch, const Systemctl& systemctl, DispatchQueue& mainQueue)
{
    std::set<std::string> installing;
    for (const auto& install : batch.installs)
        installing.insert(install.name);
    bool changed = false;
    if (batch.removeAll) {
        std::error_code error;
        std::vector<std::filesystem::path> stale;
        std::vector<std::string> disable { "disable", "--now" };
        // With the error argument, a folder that does not exist yet yields an empty loop instead
        // of an exception.
        for (const auto& entry : std::filesystem::directory_iterator(batch.folder, error)) {
            const auto& path = entry.path();
            // A unit that this batch installs again is not stale: its file is overwritten below.
            // The stem drops the extension, so riddles-reminder-day_202.timer and its .service
            // both match the install's name.
            if (!path.filename().string().starts_with(unitPrefix) || installing.contains(path.stem().string()))
                continue;
            stale.push_back(path);
            if (path.extension() == ".timer")
                disable.push_back(path.filename().string());
        }
        // The list starts with two words, so more than two means at least one timer was found.
        if (disable.size() > 2)
            systemctl(disable);
        for (const auto& unit : stale)
            std::filesystem::remove(unit, error);
        changed = !stale.empty();
    }

    // Runs parallel to batch.installs; an empty entry means no error so far.
    std::vector<std::optional<Error>> results(batch.installs.size());
    std::vector<std::string> enable { "enable", "--now" };
    for (std::size_t i = 0; i < batch.installs.size(); ++i) {
        const auto& install = batch.installs[i];
        // A failure is kept for its own reminder, and the loop goes on with the others. Its timer
        // is not added to the enable list.
        try {
            std::filesystem::create_directories(batch.folder);
            write(batch.folder / (install.name + ".service"), install.service);
            write(batch.folder / (install.name + ".timer"), install.timer);
            enable.push_back(install.name + ".timer");
            changed = true;
        } catch (const Error& error) {
            results[i] = error;
        } catch (const std::exception& error) {
            results[i] = unitError(2, error.what());
        }
    }
    if (changed)
        systemctl({ "daemon-reload" });
    // One command covers all timers, so its failure is reported for each install that had no error
    // of its own. A systemctl that did not start counts as a failure, as none differs from 0.
    if (enable.size() > 2 && systemctl(enable) != 0) {
        for (std::size_t i = 0; i < batch.installs.size(); ++i)
            if (!results[i])
                results[i] = unitError(3, "systemctl could not start " + batch.installs[i].name + ".timer");
    }

    // Queued after the enable command, so an empty result means that the timer was written and
    // enabled.
    for (std::size_t i = 0; i < batch.installs.size(); ++i)
        mainQueue.async([done = std::move(batch.installs[i].done), result = results[i]] { done(result); });
    for (auto& done : batch.undone)
        mainQueue.async([done = std::move(done)] { done(std::nullopt); });
}

// Without user systemd nothing is installed, as when the game has no timers at all.
void SystemdReminderTimers::answerWithoutTimers(Batch batch, DispatchQueue& mainQueue)
{
    // Dropped and remaining installs are answered alike, so every caller still hears back.
    for (auto& install : batch.installs)
        batch.undone.push_back(std::move(install.done));
    for (auto& done : batch.undone)
        mainQueue.async([done = std::move(done)] { done(std::nullopt); });
}

} // namespace platform
