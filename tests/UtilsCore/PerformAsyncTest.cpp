#include "UtilsCore/Sources/Utils/PerformAsync.hpp"

#include "tests/support/VirtualMainLoop.hpp"

#include <atomic>
#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>
#include <thread>
#include <vector>

TEST(PerformAsync, WorksOnOneQueueAndCompletesOnAnother)
{
    VirtualMainLoop main;
    platform::RunLoop workerLoop(std::make_shared<platform::VirtualClock>());
    platform::DispatchQueue worker(workerLoop);
    std::vector<std::string> log;
    performAsync([&] { log.push_back("work"); return std::string("result"); }, worker, platform::DispatchQueue::main(),
        [&](std::string result) { log.push_back("completion " + result); });
    EXPECT_TRUE(log.empty());
    main.runUntilIdle();
    EXPECT_TRUE(log.empty());  // the work has not run yet on its own queue
    workerLoop.runUntilIdle();
    EXPECT_EQ(log, std::vector<std::string> { "work" });
    main.runUntilIdle();
    EXPECT_EQ(log, (std::vector<std::string> { "work", "completion result" }));
}
