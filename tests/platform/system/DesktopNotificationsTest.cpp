#include "platform/system/DesktopNotificationCenter.hpp"
#include "platform/system/DesktopNotifications.hpp"
#include "platform/system/GameInstance.hpp"
#include "platform/system/SystemdReminderTimers.hpp"
#include "tests/support/FakeNotificationServer.hpp"
#include "tests/support/TemporaryDirectory.hpp"
#include "tests/support/VirtualMainLoop.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <gio/gio.h>
#include <sstream>
#include <thread>

using namespace platform;

namespace {

// What the game left in the state folder: the player allowed notifications; the reminder
// is pending.
void leavePendingReminder(VirtualMainLoop& loop, const std::string& identifier)
{
    auto center = DesktopNotificationCenter::create();
    center->setPermissionPrompt([](std::function<void(bool)> answer) {
        answer(true);
        return true;
    });
    center->requestAuthorization(UNAuthorizationOptions::alert, {});
    center->add({ identifier, { "Time for a riddle!", "Come and draw", 1, true, "weekday_local" }, std::nullopt }, {});
    loop.runUntilIdle();
    ASSERT_EQ(center->pendingRequests().size(), 1u);
}

} // namespace

// A reminder left pending in stores of their own, as its timer finds it while no game
// has the window.
struct WindowlessStart {
    WindowlessStart() { leavePendingReminder(loop, identifier); }

    TemporaryDirectory folder;
    ScopedEnvironmentVariable config { "XDG_CONFIG_HOME", (folder / "config").string() };
    ScopedEnvironmentVariable state { "XDG_STATE_HOME", (folder / "state").string() };
    VirtualMainLoop loop;
    const std::string identifier = "daily_local_monday_21:00";
};

// The windowless mode, as a reminder's timer starts it while the game is closed: it shows
// the due reminder on the (private) bus and, when the player clicks it, starts the game
// with the option that answers the click.
TEST(DesktopNotifications, TheWindowlessModeShowsTheReminderAndAClickStartsTheGame)
{
    WindowlessStart start;
    const std::string& identifier = start.identifier;
    ASSERT_FALSE(testing::Test::HasFatalFailure());

    FakeNotificationServer server;
    // The player clicks as soon as it is shown.
    auto player = std::async(std::launch::async, [&] {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (server.shown().empty() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (!server.shown().empty())
            server.click(server.shown()[0].id);
    });
    std::vector<std::string> started;
    const int status = DesktopNotifications::deliverWindowless(SystemdReminderTimers::token(identifier),
        [&](const std::vector<std::string>& arguments) { started = arguments; });
    player.get();

    EXPECT_EQ(status, 0);
    ASSERT_EQ(server.shown().size(), 1u);
    EXPECT_EQ(server.shown()[0].summary, "Time for a riddle!");
    ASSERT_EQ(started.size(), 3u);
    EXPECT_EQ(started[1], "--open-notification");
    EXPECT_EQ(SystemdReminderTimers::identifier(started[2]), identifier);
    EXPECT_EQ(DesktopNotificationCenter::create()->deliveredNotifications().size(), 1u);
}

// A reminder comes due while a game is starting: the game holds its name on the bus but
// serves calls only once its loop turns, later than the windowless mode waits for an
// answer. The call waits for the game, which shows the reminder then; the windowless mode
// shows nothing and starts nothing, so the player meets the reminder once.
TEST(DesktopNotifications, AReminderDueWhileTheGameIsSlowToServeReachesThePlayerOnce)
{
    WindowlessStart start;
    const std::string& identifier = start.identifier;
    ASSERT_FALSE(testing::Test::HasFatalFailure());

    FakeNotificationServer server;
    auto game = GameInstance::claim("Raise");
    ASSERT_EQ(game.claim, GameInstance::Claim::owned);
    // The player clicks whatever is shown, at once.
    std::atomic<bool> windowlessEnded = false;
    auto player = std::async(std::launch::async, [&] {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!windowlessEnded && server.shown().empty() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (!server.shown().empty())
            server.click(server.shown()[0].id);
    });
    std::vector<std::string> started;
    testing::internal::CaptureStderr();
    const int status = DesktopNotifications::deliverWindowless(SystemdReminderTimers::token(identifier),
        [&](const std::vector<std::string>& arguments) { started = arguments; }, std::chrono::milliseconds(300));
    // Its own lines only (the private bus's daemon says its own there too).
    std::istringstream output(testing::internal::GetCapturedStderr());
    std::vector<std::string> said;
    for (std::string line; std::getline(output, line);)
        if (line.starts_with("riddles:"))
            said.push_back(line);
    windowlessEnded = true;
    player.get();
    EXPECT_EQ(status, 0);
    EXPECT_EQ(said, std::vector<std::string> { "riddles: the running game has not answered yet; the reminder is left for it to show" });

    // Now the game's loop turns, and it takes the calls that waited for it.
    std::vector<std::string> heard;
    game.instance->serve([&](const std::string& method, const std::string& id) { heard.push_back(method + " " + id); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (heard.empty() && std::chrono::steady_clock::now() < deadline) {
        g_main_context_iteration(nullptr, FALSE);
        start.loop.runUntilIdle();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(heard, std::vector<std::string> { "Deliver " + identifier });
    EXPECT_EQ(server.shown().size(), 0u) << "the windowless mode showed the reminder too";
    EXPECT_EQ(started, std::vector<std::string> {}) << "the windowless mode started another game for it";
}

TEST(DesktopNotifications, WhatIsNotAReminderTokenDeliversNothing)
{
    struct Case {
        const char* what;
        const char* token;
    };
    const Case cases[] = {
        { "a path", "../../x" },
        { "a stray character", "daily-local" },
        { "an escape cut short", "daily_5" },
        { "nothing at all", "" },
        { "a byte that starts no UTF-8 character", "daily_ff" },
        { "a UTF-8 character cut short", "caf_c3" },
        { "an encoded surrogate", "_ed_a0_80" },
    };
    for (const auto& [what, token] : cases) {
        // Exactly one line: nothing reaches the bus, so nothing else speaks (GLib would
        // print a CRITICAL line for text that is not UTF-8).
        testing::internal::CaptureStderr();
        EXPECT_EQ(DesktopNotifications::deliverWindowless(token), 2) << what;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "riddles: not a reminder token; nothing delivered\n") << what;
    }
}
