#include "platform/system/DesktopNotificationCenter.hpp"
#include "platform/system/DesktopNotifications.hpp"
#include "platform/system/SystemdReminderTimers.hpp"
#include "tests/support/FakeNotificationServer.hpp"
#include "tests/support/TemporaryDirectory.hpp"
#include "tests/support/VirtualMainLoop.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <future>

using namespace platform;

// The windowless mode, as a reminder's timer starts it while the game is closed: it shows
// the due reminder on the (private) bus and, when the player clicks it, starts the game
// with the option that answers the click.
TEST(DesktopNotifications, TheWindowlessModeShowsTheReminderAndAClickStartsTheGame)
{
    TemporaryDirectory folder;
    ScopedEnvironmentVariable config("XDG_CONFIG_HOME", (folder / "config").string());
    ScopedEnvironmentVariable state("XDG_STATE_HOME", (folder / "state").string());
    VirtualMainLoop loop;
    const std::string identifier = "daily_local_monday_21:00";
    {
        // What the game left: the player allowed notifications; the reminder is pending.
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
