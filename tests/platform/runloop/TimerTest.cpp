#include "platform/runloop/Timer.hpp"

#include "tests/support/VirtualMainLoop.hpp"

#include <gtest/gtest.h>
#include <limits>
#include <vector>

using platform::RunLoop;
using platform::Timer;

namespace {

// Fire times of a timer, in seconds of virtual time.
struct FireLog {
    const VirtualMainLoop& main;
    std::vector<double> times;
    Timer::Block block()
    {
        return [this](Timer&) { times.push_back(main.elapsed()); };
    }
};

} // namespace

TEST(Timer, OneShotFiresOnceAndThenIsInvalid)
{
    VirtualMainLoop main;
    FireLog log { main, {} };
    auto timer = Timer::scheduled(2.5, Timer::Repeat::once, log.block());
    EXPECT_TRUE(timer->isValid());
    ASSERT_TRUE(timer->fireDate());

    main.advance(2.4);
    EXPECT_TRUE(log.times.empty());
    main.advance(10);
    EXPECT_EQ(log.times, std::vector<double> { 2.5 });
    EXPECT_FALSE(timer->isValid());
    EXPECT_FALSE(timer->fireDate());
}

TEST(Timer, RepeatingFiresOnItsGridAndSkipsMissedBeats)
{
    VirtualMainLoop main;
    FireLog log { main, {} };
    auto timer = Timer::scheduled(1.0, Timer::Repeat::repeating, log.block());
    main.advance(3.0);
    EXPECT_EQ(log.times, (std::vector<double> { 1, 2, 3 }));

    // The loop was busy for 3.5 s: one late firing, then back on the grid.
    main.clock().advance(3.5);
    main.runUntilIdle();
    main.advance(0.5);
    EXPECT_EQ(log.times, (std::vector<double> { 1, 2, 3, 6.5, 7 }));
}

TEST(Timer, InvalidatingOrDroppingCancels)
{
    VirtualMainLoop main;
    int fired = 0;
    auto selfStopping = Timer::scheduled(1.0, Timer::Repeat::repeating, [&](Timer& timer) {
        if (++fired == 2)
            timer.invalidate();
    });
    auto dropped = Timer::scheduled(1.0, Timer::Repeat::once, [&](Timer&) { fired += 100; });
    dropped.reset();  // the last owner is gone: cancelled
    auto invalidated = Timer::scheduled(1.0, Timer::Repeat::once, [&](Timer&) { fired += 1000; });
    invalidated->invalidate();
    invalidated->invalidate();  // harmless twice

    main.advance(10);
    EXPECT_EQ(fired, 2);
    EXPECT_FALSE(selfStopping->isValid());
    EXPECT_FALSE(main.loop().nextDeadline());

    // An invalid timer cannot be scheduled again.
    main.loop().add(invalidated, RunLoop::Mode::defaultMode);
    EXPECT_FALSE(main.loop().nextDeadline());
}

TEST(Timer, DefaultModeTimersWaitWhileTracking)
{
    VirtualMainLoop main;
    FireLog defaultLog { main, {} };
    FireLog commonLog { main, {} };
    auto defaultTimer = Timer::create(1.0, Timer::Repeat::once, defaultLog.block());
    auto commonTimer = Timer::create(1.0, Timer::Repeat::once, commonLog.block());
    main.loop().add(defaultTimer, RunLoop::Mode::defaultMode);
    main.loop().add(commonTimer, RunLoop::Mode::common);
    bool blockRan = false;
    main.loop().asyncAfter(1.0, [&] { blockRan = true; });

    main.loop().setCurrentMode(RunLoop::Mode::tracking);  // a scroll begins
    main.advance(5);
    EXPECT_TRUE(defaultLog.times.empty());
    EXPECT_EQ(commonLog.times, std::vector<double> { 1 });
    EXPECT_TRUE(blockRan);  // queue blocks run in every mode

    main.loop().setCurrentMode(RunLoop::Mode::defaultMode);  // the scroll ends
    main.runUntilIdle();
    EXPECT_EQ(defaultLog.times, std::vector<double> { 5 });
}

TEST(Timer, IntervalsAreSanitised)
{
    VirtualMainLoop main;
    FireLog negative { main, {} };
    int zeroRepeats = 0;
    int nan = 0;
    auto negativeTimer = Timer::scheduled(-4, Timer::Repeat::once, negative.block());
    auto zeroRepeating = Timer::scheduled(0, Timer::Repeat::repeating, [&](Timer&) { ++zeroRepeats; });
    auto nanTimer = Timer::scheduled(std::numeric_limits<double>::quiet_NaN(), Timer::Repeat::once,
        [&](Timer&) { ++nan; });
    EXPECT_EQ(zeroRepeating->timeInterval(), Timer::minimumRepeatInterval);

    main.advance(0.001);
    EXPECT_EQ(negative.times, std::vector<double> { 0 });
    EXPECT_EQ(zeroRepeats, 10);  // every 100 µs: no busy loop
    EXPECT_EQ(nan, 0);
    EXPECT_EQ(nanTimer->fireDate(), platform::Clock::time_point(platform::maximumDelay));
}

TEST(Timer, TimersOfALoopThatEndsBecomeInvalid)
{
    auto loop = std::make_unique<RunLoop>(std::make_shared<platform::VirtualClock>());
    auto timer = Timer::create(1.0, Timer::Repeat::once, [](Timer&) { });
    loop->add(timer, RunLoop::Mode::common);
    loop.reset();
    EXPECT_FALSE(timer->isValid());
    timer->invalidate();  // no dangling loop
}
