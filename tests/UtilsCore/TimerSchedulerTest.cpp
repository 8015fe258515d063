#include "UtilsCore/Sources/Utils/TimerScheduler.hpp"

#include "tests/support/VirtualMainLoop.hpp"

#include <atomic>
#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>
#include <thread>
#include <vector>

TEST(TimerScheduler, PutsTimersOnItsLoopInTheGivenMode)
{
    VirtualMainLoop main;
    RunLoopTimerScheduler scheduler;
    int fired = 0;
    auto timer = platform::Timer::create(1.0, platform::Timer::Repeat::once, [&](platform::Timer&) { ++fired; });
    TimerScheduler& seam = scheduler;
    seam.add(timer, platform::RunLoop::Mode::defaultMode);
    main.loop().setCurrentMode(platform::RunLoop::Mode::tracking);
    main.advance(2);
    EXPECT_EQ(fired, 0);
    main.loop().setCurrentMode(platform::RunLoop::Mode::defaultMode);
    main.runUntilIdle();
    EXPECT_EQ(fired, 1);
}
