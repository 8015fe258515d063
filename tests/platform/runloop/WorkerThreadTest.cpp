#include "platform/runloop/WorkerThread.hpp"

#include <gtest/gtest.h>

#include <future>
#include <mutex>
#include <thread>
#include <vector>

using namespace platform;

// Jobs run one at a time in the order posted, on a thread that is not the poster's;
// waiting (as quitting does) ends at its limit or once every job has run; a dropped
// worker still runs what was posted.
TEST(WorkerThread, RunsJobsInOrderOffThePostersThreadAndWaitingEndsAtTheLimitOrWhenDone)
{
    std::mutex mutex;
    std::vector<int> ran;
    std::vector<std::thread::id> threads;
    auto record = [&](int job) {
        std::lock_guard lock(mutex);
        ran.push_back(job);
        threads.push_back(std::this_thread::get_id());
    };
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();

    auto worker = std::make_unique<WorkerThread>();
    worker->post([&] {
        released.wait();
        record(1);
    });
    worker->post([&] { record(2); });
    EXPECT_FALSE(worker->waitUntilDone(std::chrono::milliseconds(1)));  // the first job is stuck
    release.set_value();
    EXPECT_TRUE(worker->waitUntilDone(std::chrono::seconds(10)));
    EXPECT_EQ(ran, (std::vector { 1, 2 }));
    EXPECT_EQ(threads[0], threads[1]);
    EXPECT_NE(threads[0], std::this_thread::get_id());

    std::promise<void> ranAfterDrop;
    auto dropped = ranAfterDrop.get_future();
    worker->post([&] { ranAfterDrop.set_value(); });
    worker.reset();
    EXPECT_EQ(dropped.wait_for(std::chrono::seconds(10)), std::future_status::ready);
}
