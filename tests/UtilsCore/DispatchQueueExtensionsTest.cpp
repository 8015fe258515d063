#include "UtilsCore/Sources/Extensions/Foundation/DispatchQueue+Extensions.hpp"

#include "tests/support/VirtualMainLoop.hpp"

#include <atomic>
#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>
#include <thread>
#include <vector>

TEST(DelayedExecution, RunsOnceOnTheQueueAfterTheDelay)
{
    VirtualMainLoop main;
    std::vector<std::pair<std::string, double>> log;
    mainAsyncAfter(2.0, [&] { log.emplace_back("win", main.elapsed()); });
    asyncAfter(platform::DispatchQueue::main(), 0.5, [&] { log.emplace_back("check", main.elapsed()); });
    mainAsyncAfter(-1.0, [&] { log.emplace_back("at once", main.elapsed()); });
    mainAsyncAfter(std::numeric_limits<double>::infinity(), [&] { log.emplace_back("never", main.elapsed()); });
    main.advance(10);
    EXPECT_EQ(log, (std::vector<std::pair<std::string, double>> { { "at once", 0 }, { "check", 0.5 }, { "win", 2 } }));
}
