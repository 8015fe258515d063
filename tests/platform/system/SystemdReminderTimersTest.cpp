#include "platform/foundation/LaunchArguments.hpp"
#include "platform/system/SystemdReminderTimers.hpp"
#include "tests/support/TemporaryDirectory.hpp"

#include <gtest/gtest.h>

#include <fstream>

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
    std::shared_ptr<SystemdReminderTimers> make(std::optional<int> status = 0)
    {
        return SystemdReminderTimers::create("/opt/my games/riddles", [this, status](const std::vector<std::string>& arguments) {
            std::string line;
            for (const auto& argument : arguments)
                line += (line.empty() ? "" : " ") + argument;
            calls.push_back(line);
            return status;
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

    TemporaryDirectory config;
    ScopedEnvironmentVariable home { "XDG_CONFIG_HOME", config.path().string() };
    std::vector<std::string> calls;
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
    ASSERT_NE(timers, nullptr);
    EXPECT_EQ(calls, std::vector<std::string> { "show-environment" });
    ASSERT_EQ(timers->install(request("daily_local_monday_21:00", 2)), std::nullopt);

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
    EXPECT_EQ(std::vector(calls.end() - 2, calls.end()), (std::vector<std::string> { "daemon-reload", "enable --now " + name + ".timer" }));

    std::ofstream(folder / "someone-else.timer") << "[Timer]\n";
    calls.clear();
    timers->removeAll();
    EXPECT_EQ(calls, (std::vector<std::string> { "disable --now " + name + ".timer", "daemon-reload" }));
    EXPECT_FALSE(std::filesystem::exists(folder / (name + ".timer")));
    EXPECT_FALSE(std::filesystem::exists(folder / (name + ".service")));
    EXPECT_TRUE(std::filesystem::exists(folder / "someone-else.timer"));
}

TEST_F(SystemdReminderTimersTest, PathsWithSystemdSpecialCharactersAreEscaped)
{
    auto timers = SystemdReminderTimers::create("/home/a\"b/%h/$HOME/riddles", [](const auto&) { return std::optional<int>(0); });
    ASSERT_EQ(timers->install(request("x", 3)), std::nullopt);
    const auto service = read(config / "systemd/user/riddles-reminder-x.service");
    EXPECT_NE(service.find("ExecStart=\"/home/a\\\"b/%%h/$$HOME/riddles\" --deliver-reminder x\n"), std::string::npos);
}

TEST_F(SystemdReminderTimersTest, WithoutUserSystemdTheFeatureIsOffWithOneLine)
{
    testing::internal::CaptureStderr();
    EXPECT_EQ(make(std::nullopt), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "riddles: no user systemd; reminders are not scheduled while the game is closed\n");
}

TEST(LaunchArguments, PairsBecomeOptions)
{
    const char* argv[] = { "riddles", "--open-notification", "daily_5flocal", "stray", "--verbose", "--x", "$(y)" };
    const auto options = launchOptions(7, const_cast<char**>(argv));
    EXPECT_EQ(options, (std::map<std::string, std::string> { { "open-notification", "daily_5flocal" }, { "verbose", "" }, { "x", "$(y)" } }));
}
