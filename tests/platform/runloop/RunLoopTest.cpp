#include "platform/runloop/DispatchQueue.hpp"
#include "platform/runloop/RunLoop.hpp"

#include "tests/support/VirtualMainLoop.hpp"

#include <atomic>
#include <chrono>
#include <poll.h>
#include <unistd.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using platform::RunLoop;

TEST(RunLoop, MainQueueRunsBlocksInOrderInLaterTurns)
{
    VirtualMainLoop main;
    std::vector<std::string> log;
    platform::DispatchQueue::main().async([&] {
        log.push_back("a");
        // Queued during a turn: waits for the next one, after what was already queued.
        main.loop().async([&] { log.push_back("c"); });
    });
    main.loop().async([&] { log.push_back("b"); });
    EXPECT_TRUE(log.empty());

    EXPECT_EQ(main.loop().runDueWork(), 2u);
    EXPECT_EQ(log, (std::vector<std::string> { "a", "b" }));
    main.runUntilIdle();
    EXPECT_EQ(log, (std::vector<std::string> { "a", "b", "c" }));
}

TEST(RunLoop, DelayedBlocksRunAtTheirDeadlineInOrder)
{
    VirtualMainLoop main;
    std::vector<std::pair<std::string, double>> log;
    auto record = [&](std::string name) { return [&, name] { log.emplace_back(name, main.elapsed()); }; };
    main.loop().asyncAfter(2.0, record("late"));
    main.loop().asyncAfter(1.0, record("first"));
    main.loop().asyncAfter(1.0, record("second"));  // same deadline: FIFO
    main.loop().asyncAfter(-5.0, record("now"));    // negative delay: at once

    main.advance(0.999);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].first, "now");
    main.advance(5);
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[1], (std::pair<std::string, double>("first", 1.0)));
    EXPECT_EQ(log[2], (std::pair<std::string, double>("second", 1.0)));
    EXPECT_EQ(log[3], (std::pair<std::string, double>("late", 2.0)));
}

TEST(RunLoop, HugeDelaysNeverFireAndNeverOverflow)
{
    VirtualMainLoop main;
    int runs = 0;
    main.loop().asyncAfter(1e308, [&] { ++runs; });
    main.loop().asyncAfter(std::numeric_limits<double>::quiet_NaN(), [&] { ++runs; });
    main.advance(3.0e9);  // about 95 years
    EXPECT_EQ(runs, 0);
    ASSERT_TRUE(main.loop().nextDeadline());
    EXPECT_GT(*main.loop().nextDeadline(), main.clock().now());
}

TEST(RunLoop, RunawayWorkIsDetectedInsteadOfSpinningForever)
{
    VirtualMainLoop main;
    std::function<void()> again = [&] { main.loop().async(again); };
    main.loop().async(again);
    EXPECT_FALSE(main.loop().runUntilIdle(50));
    EXPECT_NONFATAL_FAILURE(main.runUntilIdle(), "never became idle");
    main.loop().resetForTesting(std::make_shared<platform::VirtualClock>());
}

TEST(RunLoop, WaitingForACallbackFailsAtTheDeadlineInsteadOfHanging)
{
    VirtualMainLoop main;
    bool called = false;
    main.loop().asyncAfter(30.0, [&] { called = true; });
    EXPECT_NONFATAL_FAILURE(main.runUntil([&] { return called; }, 10), "after 10 s of virtual time");
    EXPECT_DOUBLE_EQ(main.elapsed(), 10.0);
    EXPECT_TRUE(main.runUntil([&] { return called; }, 60));
    EXPECT_DOUBLE_EQ(main.elapsed(), 30.0);
}

TEST(RunLoop, PostsFromOtherThreadsRunOnTheLoopThread)
{
    RunLoop loop;  // real clock: this is the one place that waits for another thread
    std::atomic<bool> ran = false;
    std::thread::id ranOn;
    std::thread worker([&] {
        loop.async([&] {
            ranOn = std::this_thread::get_id();
            ran = true;
        });
    });
    for (int i = 0; i < 200 && !ran; ++i)
        loop.runOnce(50ms);
    worker.join();
    ASSERT_TRUE(ran);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_TRUE(loop.isCurrentThread());
}

TEST(RunLoop, StopEndsRun)
{
    RunLoop loop(std::make_shared<platform::VirtualClock>());
    int turns = 0;
    loop.async([&] { ++turns; });
    loop.async([&] { loop.stop(); });
    loop.run();
    EXPECT_EQ(turns, 1);
}

TEST(RunLoop, ResetDropsPendingWorkWithoutRunningIt)
{
    VirtualMainLoop main;
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> watch = token;
    main.loop().asyncAfter(1.0, [token = std::move(token)] { ++*token; });
    main.loop().resetForTesting(std::make_shared<platform::VirtualClock>());
    EXPECT_TRUE(watch.expired());  // the captured state was released
    EXPECT_FALSE(main.loop().nextDeadline());
}

TEST(RunLoopDeathTest, RunningFromAnotherThreadStopsWithAMessage)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    RunLoop loop(std::make_shared<platform::VirtualClock>());
    EXPECT_DEATH(std::thread([&] { loop.runOnce(0ms); }).join(),
        "Fatal error: RunLoop::runOnce must be called on the thread the loop is bound to");
    EXPECT_DEATH(std::thread([&] { loop.run(); }).join(),
        "Fatal error: RunLoop::run must be called on the thread the loop is bound to");
}

namespace {

// Watches the reading end of a pipe and remembers what poll(2) saw on it.
class PipeSource final : public RunLoop::WaitSource {
public:
    explicit PipeSource(int descriptor)
        : descriptor_(descriptor)
    {
    }
    void prepare(std::vector<pollfd>& descriptors, platform::Duration&) override
    {
        ++prepared;
        descriptors.push_back({ descriptor_, POLLIN, 0 });
    }
    void dispatch(const pollfd* descriptors, std::size_t count) override
    {
        ++dispatched;
        readable = count == 1 && (descriptors[0].revents & POLLIN);
    }
    int prepared = 0;
    int dispatched = 0;
    bool readable = false;

private:
    int descriptor_;
};

} // namespace

// A loop with wait sources sleeps in poll(2): a descriptor that becomes ready, or a post from
// another thread, ends the sleep long before the hour it was allowed.
TEST(RunLoop, WaitSourcesAndPostsWakeTheSleepingLoop)
{
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    RunLoop loop;
    PipeSource source(fds[0]);
    loop.addWaitSource(&source);

    std::thread writer([&] {
        std::this_thread::sleep_for(50ms);
        ASSERT_EQ(::write(fds[1], "x", 1), 1);
    });
    auto start = std::chrono::steady_clock::now();
    loop.runOnce(std::chrono::hours(1));
    writer.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 30s);
    EXPECT_EQ(source.prepared, 1);
    EXPECT_EQ(source.dispatched, 1);
    EXPECT_TRUE(source.readable);
    char drained;
    ASSERT_EQ(::read(fds[0], &drained, 1), 1);

    std::atomic<bool> ran = false;
    std::thread poster([&] {
        std::this_thread::sleep_for(50ms);
        loop.async([&] { ran = true; });
    });
    start = std::chrono::steady_clock::now();
    loop.runOnce(std::chrono::hours(1));
    poster.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 30s);
    EXPECT_TRUE(ran);
    EXPECT_FALSE(source.readable);

    loop.removeWaitSource(&source);
    ::close(fds[0]);
    ::close(fds[1]);
}
