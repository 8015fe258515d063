#include "platform/system/GameInstance.hpp"
#include "tests/support/FakeNotificationServer.hpp"
#include "tests/support/VirtualMainLoop.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <future>

using namespace platform;

namespace {

// Serves this thread's GLib context until the other process's call has its answer.
bool answered(std::future<GameInstance::Handover>& asked)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (asked.wait_for(std::chrono::milliseconds(2)) != std::future_status::ready && std::chrono::steady_clock::now() < deadline)
        g_main_context_iteration(nullptr, FALSE);
    return asked.wait_for(std::chrono::seconds(0)) == std::future_status::ready && asked.get() == GameInstance::Handover::taken;
}

} // namespace

TEST(GameInstance, TheWindowlessModeReachesTheRunningGameOverThePrivateBus)
{
    FakeNotificationServer bus(false);
    VirtualMainLoop loop;
    // Nobody owns the name yet: the windowless mode would show the reminder itself.
    EXPECT_EQ(GameInstance::ask("Deliver", "daily_local_monday_21:00"), GameInstance::Handover::notTaken);

    auto claimed = GameInstance::claim("Raise");
    ASSERT_EQ(claimed.claim, GameInstance::Claim::owned);
    ASSERT_NE(claimed.instance, nullptr);
    // A call that comes while the game is still starting waits for it...
    auto early = std::async(std::launch::async, [] { return GameInstance::ask("Open", "daily_local"); });
    EXPECT_TRUE(answered(early));
    std::vector<std::string> heard;
    claimed.instance->serve([&](const std::string& method, const std::string& identifier) {
        heard.push_back(method + " " + identifier);
    });
    EXPECT_EQ(heard, std::vector<std::string> {}); // ...until the loop's next turn
    loop.runUntilIdle();
    EXPECT_EQ(heard, std::vector<std::string> { "Open daily_local" });

    // The other process's call, answered while the game's thread serves its GLib context.
    auto asked = std::async(std::launch::async, [] { return GameInstance::ask("Deliver", "daily_local_monday_21:00; $(x)"); });
    EXPECT_TRUE(answered(asked));
    EXPECT_EQ(heard, (std::vector<std::string> { "Open daily_local", "Deliver daily_local_monday_21:00; $(x)" }));

    // Gone with the game.
    claimed.instance.reset();
    EXPECT_EQ(GameInstance::ask("Deliver", "daily_local_monday_21:00"), GameInstance::Handover::notTaken);
}
