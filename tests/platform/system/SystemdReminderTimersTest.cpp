#include "platform/foundation/LaunchArguments.hpp"
#include "platform/system/SystemdReminderTimers.hpp"
#include "tests/support/TemporaryDirectory.hpp"
#include "tests/support/VirtualMainLoop.hpp"
#include "platform/runloop/DispatchQueue.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <algorithm>
#include <future>
#include <sstream>
#include <mutex>
#include <thread>

using namespace platform;

namespace {

std::string read(const std::filesystem::path& file)
{
    std::ifstream input(file);
    return std::string((std::istreambuf_iterator<char>(input)), {});
}

// Units go to a temporary configuration folder and systemctl is only recorded: the real
// user's service manager is never touched.
class SystemdReminderTimersTest : public testing::Test {
protected:
    std::shared_ptr<SystemdReminderTimers> make(std::optional<int> status = 0, std::optional<int> enableStatus = std::nullopt)
    {
        return SystemdReminderTimers::create("/opt/my games/riddles", [this, status, enableStatus](const std::vector<std::string>& arguments) {
            std::string line;
            for (const auto& argument : arguments)
                line += (line.empty() ? "" : " ") + argument;
            std::lock_guard lock(mutex);
            calls.push_back(line);
            threads.push_back(std::this_thread::get_id());
            return arguments[0] == "enable" && enableStatus ? enableStatus : status;
        });
    }
    static UNNotificationRequest request(const std::string& identifier, int weekday)
    {
        DateComponents components;
        components.hour = 21;
        components.minute = 0;
        components.weekday = weekday;
        return UNNotificationRequest { identifier, { "Time for a riddle!", "$(rm -rf ~) %h", 1, true, "weekday_local" },
            UNCalendarNotificationTrigger { components, true } };
    }
    // Installs it; the answer lands in `answers` under its identifier.
    void install(SystemdReminderTimers& timers, const UNNotificationRequest& request)
    {
        timers.install(request, [this, identifier = request.identifier](std::optional<Error> error) {
            answers.emplace_back(identifier, error ? error->localizedDescription() : "");
        });
    }
    // The end of the main loop's turn hands the batch over; then its commands run and
    // their answers reach the main loop.
    void finishTurn(SystemdReminderTimers& timers)
    {
        loop.runUntilIdle();
        EXPECT_TRUE(timers.waitUntilDone(std::chrono::seconds(10)));
        loop.runUntilIdle();
    }
    std::vector<std::string> recorded()
    {
        std::lock_guard lock(mutex);
        return calls;
    }

    VirtualMainLoop loop;
    TemporaryDirectory config;
    ScopedEnvironmentVariable home { "XDG_CONFIG_HOME", config.path().string() };
    std::mutex mutex;
    std::vector<std::string> calls;
    std::vector<std::thread::id> threads;
    std::vector<std::pair<std::string, std::string>> answers;
};

} // namespace

TEST(SystemdReminderTimersToken, EscapesEverythingButLettersAndDigitsReversibly)
{
    const std::pair<std::string, std::string> cases[] = {
        { "daily_local_monday_21:00", "daily_5flocal_5fmonday_5f21_3a00" },
        { "../../etc", "_2e_2e_2f_2e_2e_2fetc" },
        { "a b;$(x)", "a_20b_3b_24_28x_29" },
        { "caf\u00e9", "caf_c3_a9" },
    };
    for (const auto& [identifier, token] : cases) {
        EXPECT_EQ(SystemdReminderTimers::token(identifier), token);
        EXPECT_EQ(SystemdReminderTimers::identifier(token), identifier);
    }
    EXPECT_EQ(SystemdReminderTimers::token(""), "");
    EXPECT_EQ(SystemdReminderTimers::identifier("a_2"), std::nullopt);   // cut short
    EXPECT_EQ(SystemdReminderTimers::identifier("a_zz"), std::nullopt);  // not hex
    EXPECT_EQ(SystemdReminderTimers::identifier("a/b"), std::nullopt);
    EXPECT_EQ(SystemdReminderTimers::identifier("a-b"), std::nullopt);
}

TEST(SystemdReminderTimersCalendar, WeekdayHourAndMinute)
{
    DateComponents components;
    EXPECT_EQ(SystemdReminderTimers::calendarSpecification(components), std::nullopt);
    components.hour = 7;
    components.minute = 5;
    EXPECT_EQ(SystemdReminderTimers::calendarSpecification(components), "*-*-* 07:05:00");
    components.weekday = 1;
    EXPECT_EQ(SystemdReminderTimers::calendarSpecification(components), "Sun *-*-* 07:05:00");
    components.weekday = 7;
    EXPECT_EQ(SystemdReminderTimers::calendarSpecification(components), "Sat *-*-* 07:05:00");
    components.weekday = 8;
    EXPECT_EQ(SystemdReminderTimers::calendarSpecification(components), std::nullopt);
}

TEST_F(SystemdReminderTimersTest, WritesSafeUnitsAndRemovesOnlyTheGames)
{
    auto timers = make();
    ASSERT_TRUE(timers->waitUntilDone(std::chrono::seconds(10)));
    EXPECT_EQ(recorded(), std::vector<std::string> { "show-environment" });
    install(*timers, request("daily_local_monday_21:00", 2));
    finishTurn(*timers);
    EXPECT_EQ(answers, (std::vector<std::pair<std::string, std::string>> { { "daily_local_monday_21:00", "" } }));

    const auto folder = config / "systemd/user";
    EXPECT_EQ(SystemdReminderTimers::unitFolder(), folder);
    const std::string name = "riddles-reminder-daily_5flocal_5fmonday_5f21_3a00";
    const auto service = read(folder / (name + ".service"));
    const auto timer = read(folder / (name + ".timer"));
    // The path is quoted for systemd; the identifier is a token; the texts are not there.
    EXPECT_NE(service.find("ExecStart=\"/opt/my games/riddles\" --deliver-reminder daily_5flocal_5fmonday_5f21_3a00\n"), std::string::npos);
    EXPECT_EQ(service.find("rm -rf"), std::string::npos);
    EXPECT_NE(timer.find("OnCalendar=Mon *-*-* 21:00:00\n"), std::string::npos);
    EXPECT_NE(timer.find("Unit=" + name + ".service\n"), std::string::npos);
    EXPECT_EQ(recorded(), (std::vector<std::string> { "show-environment", "daemon-reload", "enable --now " + name + ".timer" }));

    std::ofstream(folder / "someone-else.timer") << "[Timer]\n";
    calls.clear();
    timers->removeAll();
    finishTurn(*timers);
    EXPECT_EQ(recorded(), (std::vector<std::string> { "disable --now " + name + ".timer", "daemon-reload" }));
    EXPECT_FALSE(std::filesystem::exists(folder / (name + ".timer")));
    EXPECT_FALSE(std::filesystem::exists(folder / (name + ".service")));
    EXPECT_TRUE(std::filesystem::exists(folder / "someone-else.timer"));
}

// What one turn asks for becomes one batch: a stale timer stopped, one reload, one enable
// naming every timer, whatever order the calls came in.
TEST_F(SystemdReminderTimersTest, ATurnsCallsBecomeOneCommandOfEachKind)
{
    auto timers = make();
    install(*timers, request("old", 1));
    install(*timers, request("mon", 2));
    finishTurn(*timers);
    calls.clear();
    answers.clear();

    struct Case {
        const char* what;
        std::function<void()> turn;
        std::vector<std::string> commands;
        std::vector<std::string> unitsAfter;  // timer files, sorted
    };
    const Case cases[] = {
        // The reschedule: everything removed, then the week installed again.
        { "remove all, install three", [&] { timers->removeAll(); for (const auto* day : { "mon", "tue", "wed" }) install(*timers, request(day, 2)); },
            { "disable --now riddles-reminder-old.timer", "daemon-reload",
                "enable --now riddles-reminder-mon.timer riddles-reminder-tue.timer riddles-reminder-wed.timer" },
            { "riddles-reminder-mon.timer", "riddles-reminder-tue.timer", "riddles-reminder-wed.timer" } },
        // Going to the background and quitting in one turn: the second reschedule wins.
        { "twice over", [&] { for (int i = 0; i < 2; ++i) { timers->removeAll(); install(*timers, request("mon", 2)); install(*timers, request("mon", 3)); } },
            { "disable --now riddles-reminder-tue.timer riddles-reminder-wed.timer", "daemon-reload", "enable --now riddles-reminder-mon.timer" },
            { "riddles-reminder-mon.timer" } },
        { "install without removing", [&] { install(*timers, request("fri", 6)); },
            { "daemon-reload", "enable --now riddles-reminder-fri.timer" },
            { "riddles-reminder-fri.timer", "riddles-reminder-mon.timer" } },
        { "installs undone by a removal", [&] { install(*timers, request("sat", 7)); timers->removeAll(); },
            { "disable --now riddles-reminder-fri.timer riddles-reminder-mon.timer", "daemon-reload" }, {} },
        { "nothing left to remove", [&] { timers->removeAll(); }, {}, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        calls.clear();
        c.turn();
        EXPECT_TRUE(recorded().empty());  // nothing runs before the turn ends
        finishTurn(*timers);
        auto commands = recorded();
        // disable names the stale timers in the folder's order.
        for (auto& command : commands)
            if (command.starts_with("disable --now ")) {
                std::vector<std::string> words;
                std::istringstream stream(command.substr(14));
                for (std::string word; stream >> word;)
                    words.push_back(word);
                std::sort(words.begin(), words.end());
                command = "disable --now";
                for (const auto& word : words)
                    command += " " + word;
            }
        EXPECT_EQ(commands, c.commands);
        std::vector<std::string> units;
        for (const auto& entry : std::filesystem::directory_iterator(config / "systemd/user"))
            if (entry.path().extension() == ".timer")
                units.push_back(entry.path().filename().string());
        std::sort(units.begin(), units.end());
        EXPECT_EQ(units, c.unitsAfter);
    }
    // Every install was answered once, on the main thread, without an error.
    EXPECT_EQ(answers.size(), 3u + 4u + 1u + 1u);
    for (const auto& [identifier, error] : answers)
        EXPECT_EQ(error, "") << identifier;
    // The question whether user systemd answers at all included.
    for (const auto& thread : threads)
        EXPECT_NE(thread, std::this_thread::get_id());
}

TEST_F(SystemdReminderTimersTest, AFailedEnableIsEveryInstallsError)
{
    auto timers = make(0, 1);
    install(*timers, request("mon", 2));
    install(*timers, request("tue", 3));
    DateComponents noTime;
    timers->install(UNNotificationRequest { "never", {}, UNCalendarNotificationTrigger { noTime, true } },
        [this](std::optional<Error> error) { answers.emplace_back("never", error ? error->localizedDescription() : ""); });
    finishTurn(*timers);
    std::sort(answers.begin(), answers.end());
    EXPECT_EQ(answers, (std::vector<std::pair<std::string, std::string>> {
                           { "mon", "systemctl could not start riddles-reminder-mon.timer" },
                           { "never", "the trigger names no time of day" },
                           { "tue", "systemctl could not start riddles-reminder-tue.timer" },
                       }));
}

// The commands run on another thread: the main thread goes on while systemctl has not
// answered, and waiting for them (as quitting does) ends at its limit or when they are done.
TEST_F(SystemdReminderTimersTest, CommandsRunOffTheMainThreadAndQuittingWaitsForThem)
{
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::promise<void> reached;
    bool reachedOnce = false;
    auto timers = SystemdReminderTimers::create("/usr/games/riddles", [&](const std::vector<std::string>& arguments) {
        if (arguments[0] == "daemon-reload") {
            if (!std::exchange(reachedOnce, true))
                reached.set_value();
            released.wait();
        }
        std::lock_guard lock(mutex);
        calls.push_back(arguments[0]);
        return std::optional<int>(0);
    });
    timers->removeAll();
    install(*timers, request("mon", 2));
    loop.runUntilIdle();
    // systemctl is stuck in daemon-reload; the main loop still turns.
    reached.get_future().wait();
    bool turned = false;
    platform::DispatchQueue::main().async([&] { turned = true; });
    loop.runUntilIdle();
    EXPECT_TRUE(turned);
    EXPECT_FALSE(timers->waitUntilDone(std::chrono::milliseconds(1)));
    EXPECT_TRUE(answers.empty());

    release.set_value();
    EXPECT_TRUE(timers->waitUntilDone(std::chrono::seconds(10)));
    EXPECT_EQ(recorded(), (std::vector<std::string> { "show-environment", "daemon-reload", "enable" }));
    loop.runUntilIdle();
    EXPECT_EQ(answers, (std::vector<std::pair<std::string, std::string>> { { "mon", "" } }));

    // A batch handed over by waiting itself, as at quitting, where no turn follows.
    timers->removeAll();
    EXPECT_TRUE(timers->waitUntilDone(std::chrono::seconds(10)));
    EXPECT_EQ(recorded().back(), "daemon-reload");
}

TEST_F(SystemdReminderTimersTest, PathsWithSystemdSpecialCharactersAreEscaped)
{
    auto timers = SystemdReminderTimers::create("/home/a\"b/%h/$HOME/riddles", [](const auto&) { return std::optional<int>(0); });
    install(*timers, request("x", 3));
    finishTurn(*timers);
    const auto service = read(config / "systemd/user/riddles-reminder-x.service");
    EXPECT_NE(service.find("ExecStart=\"/home/a\\\"b/%%h/$$HOME/riddles\" --deliver-reminder x\n"), std::string::npos);
}

TEST_F(SystemdReminderTimersTest, WithoutUserSystemdTheFeatureIsOffWithOneLine)
{
    testing::internal::CaptureStderr();
    auto timers = make(std::nullopt);
    install(*timers, request("mon", 2));
    timers->removeAll();
    install(*timers, request("tue", 3));
    finishTurn(*timers);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "riddles: no user systemd; reminders are not scheduled while the game is closed\n");
    // Nothing written, nothing more asked; the installs are answered as without timers.
    EXPECT_EQ(recorded(), std::vector<std::string> { "show-environment" });
    EXPECT_FALSE(std::filesystem::exists(config / "systemd/user"));
    EXPECT_EQ(answers, (std::vector<std::pair<std::string, std::string>> { { "mon", "" }, { "tue", "" } }));
}

TEST(LaunchArguments, PairsBecomeOptions)
{
    const char* argv[] = { "riddles", "--open-notification", "daily_5flocal", "stray", "--verbose", "--x", "$(y)" };
    const auto options = launchOptions(7, const_cast<char**>(argv));
    EXPECT_EQ(options, (std::map<std::string, std::string> { { "open-notification", "daily_5flocal" }, { "verbose", "" }, { "x", "$(y)" } }));
}

// The game a click on a reminder starts must outlive the reminder's one-shot service (whose
// leftovers the service manager stops) and get the session's display and bus: it runs in a
// user service of its own, which systemd-run makes with the manager's environment. Here a
// stand-in systemd-run on PATH records how it was asked, or there is none on PATH at all;
// the machine's own user manager is never reached.
TEST(SystemdReminderTimersOwnService, TheGameAClickStartsRunsInAUserServiceOfItsOwn)
{
    TemporaryDirectory folder;
    const auto tools = folder / "tools";
    std::filesystem::create_directories(tools);
    const auto script = [](const std::filesystem::path& file, const std::string& body) {
        std::ofstream(file) << "#!/bin/sh\n" << body;
        std::filesystem::permissions(file, std::filesystem::perms::owner_all);
    };
    // The game: says that it was started, and with what.
    const auto game = folder / "my game";
    script(game, "echo \"$@\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0.started\"\n");
    const auto started = folder / "my game.started";
    // The only tools on PATH: the stand-in systemd-run, when a case has one, and what the
    // game's stand-in uses; a systemd-run of the machine is never found.
    const std::filesystem::path mv = std::filesystem::exists("/usr/bin/mv") ? "/usr/bin/mv" : "/bin/mv";
    std::filesystem::create_symlink(mv, tools / "mv");
    const std::vector<std::string> command { game.string(), "--open-notification", "daily_5flocal" };

    struct Case {
        const char* what;
        std::optional<int> systemdRunStatus; // none: there is no systemd-run
        bool startedDirectly;
    };
    const Case cases[] = {
        { "the service manager takes it", 0, false },
        { "the service manager refuses it", 1, true },
        { "no systemd at all", std::nullopt, true },
    };
    for (const auto& [what, systemdRunStatus, startedDirectly] : cases) {
        std::filesystem::remove(started);
        std::filesystem::remove(tools / "systemd-run");
        std::filesystem::remove(folder / "asked");
        if (systemdRunStatus)
            script(tools / "systemd-run", "for a in \"$@\"; do echo \"$a\"; done > \"" + (folder / "asked").string() + "\"\nexit "
                + std::to_string(*systemdRunStatus) + "\n");
        ScopedEnvironmentVariable path("PATH", tools.string());
        testing::internal::CaptureStderr();
        SystemdReminderTimers::startInOwnService(command);
        const std::string said = testing::internal::GetCapturedStderr();

        if (systemdRunStatus) {
            // A transient service of the user's manager, which keeps nothing of it once the
            // game ends; the game's command follows its options unchanged.
            EXPECT_EQ(read(folder / "asked"),
                "--user\n--quiet\n--collect\n--description=The drawing-riddle game, opened from a reminder\n--\n" + game.string()
                    + "\n--open-notification\ndaily_5flocal\n")
                << what;
        }
        if (startedDirectly) {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (!std::filesystem::exists(started) && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            EXPECT_EQ(read(started), "--open-notification daily_5flocal\n") << what;
            EXPECT_EQ(said, "riddles: the user service manager did not start the game; it is started directly\n") << what;
        } else {
            EXPECT_FALSE(std::filesystem::exists(started)) << what;
            EXPECT_EQ(said, "") << what;
        }
    }
}
