/*
 * Runs the notification display against a fake notification server on a session bus. The first
 * test follows reminders from show through click and close; the other two make connect return null
 * and check the exact line left on standard error. What the server sends back reaches the display
 * while the test thread iterates its default GLib context, so each wait for a click or a close
 * goes through pumpUntil.
 */
#include "platform/system/LibnotifyDisplay.hpp"
#include "platform/system/GLibMainContextPump.hpp"
#include "tests/support/FakeNotificationServer.hpp"
#include "tests/support/TemporaryDirectory.hpp"

#include <gtest/gtest.h>

#include <chrono>

using namespace platform;

namespace {

// Serves the test thread's GLib context until the condition holds (real time: the bus is
// a real process), failing after a few seconds instead of hanging.
bool pumpUntil(const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        // FALSE keeps the call from blocking when nothing is pending, so the loop gets back to its
        // deadline check.
        g_main_context_iteration(nullptr, FALSE);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

UNNotification reminder(const std::string& identifier)
{
    return UNNotification { Date { 0 }, { identifier, { "Time for a riddle!", "Come and draw; it's \"fun\" & $(free)", 1, true, "weekday_local" }, std::nullopt } };
}

} // namespace

TEST(LibnotifyDisplay, ShowClickAndCloseOnAPrivateSessionBus)
{
    FakeNotificationServer server;
    auto display = LibnotifyDisplay::connect("riddles");
    ASSERT_NE(display, nullptr);

    int clicks = 0;
    display->show(reminder("daily_local_monday_21:00"), [&] { ++clicks; });
    auto shown = server.shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].summary, "Time for a riddle!");
    EXPECT_EQ(shown[0].body, "Come and draw; it's \"fun\" & $(free)");  // as it stands, no shell
    EXPECT_EQ(shown[0].actions, (std::vector<std::string> { "default", "Open" }));
    EXPECT_NE(std::find(shown[0].hints.begin(), shown[0].hints.end(), "sound-name"), shown[0].hints.end());

    server.click(shown[0].id);
    // A click has two effects, the handler's call and the notification leaving the open count, and
    // both are awaited together.
    ASSERT_TRUE(pumpUntil([&] { return clicks == 1 && display->openCount() == 0; }));

    display->show(reminder("daily_local_friday_21:00"), [&] { ++clicks; });
    display->show(reminder("daily_local_sunday_21:00"), [&] { ++clicks; });
    // Counted as soon as show returns, without serving the context in between.
    EXPECT_EQ(display->openCount(), 2u);
    display->closeAll();
    ASSERT_TRUE(pumpUntil([&] { return display->openCount() == 0; }));
    // Two requests for three notifications shown: the clicked one had already left the count, so
    // closeAll does not ask for it again. The click count staying at 1 shows that closing does not
    // run the handlers.
    EXPECT_EQ(server.closeRequests().size(), 2u);
    EXPECT_EQ(clicks, 1);
}

TEST(LibnotifyDisplay, WithoutASessionBusTheFeatureIsOffWithOneLine)
{
    ScopedEnvironmentVariable bus("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
    testing::internal::CaptureStderr();
    auto display = LibnotifyDisplay::connect("riddles");
    EXPECT_EQ(display, nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "riddles: no session bus; reminders are not shown\n");
}

TEST(LibnotifyDisplay, WithoutANotificationServerTheFeatureIsOffWithOneLine)
{
    // With false there is a bus but no notification server on it, so the expected line differs
    // from the one for a missing bus.
    FakeNotificationServer bus(false);
    testing::internal::CaptureStderr();
    auto display = LibnotifyDisplay::connect("riddles");
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(display, nullptr);
    EXPECT_EQ(said, "riddles: no desktop notification server on the session bus; reminders are not shown\n");
}
