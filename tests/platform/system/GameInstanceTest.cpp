#include "platform/system/GameInstance.hpp"
#include "tests/support/FakeNotificationServer.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <future>

using namespace platform;

TEST(GameInstance, TheWindowlessModeReachesTheRunningGameOverThePrivateBus)
{
    FakeNotificationServer bus(false);
    // Nobody owns the name yet: the windowless mode would show the reminder itself.
    EXPECT_FALSE(GameInstance::ask("Deliver", "daily_local_monday_21:00"));

    std::vector<std::string> heard;
    auto instance = GameInstance::serve([&](const std::string& method, const std::string& identifier) {
        heard.push_back(method + " " + identifier);
    });
    ASSERT_NE(instance, nullptr);
    // The other process's call, answered while the game's thread serves its GLib context.
    auto asked = std::async(std::launch::async, [] { return GameInstance::ask("Deliver", "daily_local_monday_21:00; $(x)"); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (asked.wait_for(std::chrono::milliseconds(2)) != std::future_status::ready && std::chrono::steady_clock::now() < deadline)
        g_main_context_iteration(nullptr, FALSE);
    ASSERT_EQ(asked.wait_for(std::chrono::seconds(0)), std::future_status::ready);
    EXPECT_TRUE(asked.get());
    EXPECT_EQ(heard, std::vector<std::string> { "Deliver daily_local_monday_21:00; $(x)" });
}
