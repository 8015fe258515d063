#include "platform/runloop/Clock.hpp"

#include <gtest/gtest.h>
#include <limits>

using namespace std::chrono_literals;
using platform::Clock;
using platform::Duration;
using platform::maximumDelay;

TEST(Clock, DurationsAreSanitised)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    const struct {
        double seconds;
        Duration expected;
    } cases[] = {
        { 1.5, 1500ms },
        { 0, Duration::zero() },
        { -3, Duration::zero() },                          // negative counts as zero
        { -inf, Duration::zero() },
        { inf, maximumDelay },                             // saturates instead of overflowing
        { std::numeric_limits<double>::quiet_NaN(), maximumDelay },
        { 1e300, maximumDelay },
        { 9.3e9, maximumDelay },                           // ~295 years: past int64 nanoseconds
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::durationFromSeconds(c.seconds), c.expected) << c.seconds;
}

TEST(Clock, DeadlinesSaturateAtTheEndOfTime)
{
    const auto late = Clock::time_point::max() - 1s;
    EXPECT_EQ(platform::deadlineAfter(late, maximumDelay), Clock::time_point::max());
    EXPECT_EQ(platform::deadlineAfter(Clock::time_point(5s), 2s), Clock::time_point(7s));
    EXPECT_EQ(platform::deadlineAfter(Clock::time_point(5s), -2s), Clock::time_point(5s));
}

TEST(Clock, VirtualClockMovesOnlyForward)
{
    platform::VirtualClock clock;
    EXPECT_EQ(clock.now(), Clock::time_point {});
    clock.advance(0.25);
    clock.advance(-10.0);
    EXPECT_EQ(clock.now(), Clock::time_point(250ms));
    clock.advanceTo(Clock::time_point(100ms));
    EXPECT_EQ(clock.now(), Clock::time_point(250ms));
    clock.advance(std::numeric_limits<double>::infinity());
    EXPECT_EQ(clock.now(), Clock::time_point(250ms) + maximumDelay);
}
