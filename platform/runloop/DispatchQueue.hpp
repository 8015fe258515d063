#pragma once

#include "platform/runloop/RunLoop.hpp"

namespace platform {

// A serial queue of blocks drained by one RunLoop: the main queue is the main loop's.
// Blocks run once each, in FIFO order among equal deadlines, on the loop's thread.
// async and asyncAfter may be called from any thread.
class DispatchQueue {
public:
    using Block = RunLoop::Block;

    // The queue of the main loop.
    static DispatchQueue& main();

    explicit DispatchQueue(RunLoop& loop)
        : loop_(&loop)
    {
    }

    // The queue's notion of "now", the base of asyncAfter deadlines.
    Clock::time_point now() const { return loop_->now(); }

    void async(Block block) { loop_->async(std::move(block)); }
    void asyncAfter(Clock::time_point deadline, Block block) { loop_->asyncAt(deadline, std::move(block)); }

    RunLoop& runLoop() const { return *loop_; }
    bool isMain() const { return loop_ == &RunLoop::main(); }

private:
    RunLoop* loop_;
};

inline DispatchQueue& DispatchQueue::main()
{
    static DispatchQueue queue(RunLoop::main());
    return queue;
}

} // namespace platform
