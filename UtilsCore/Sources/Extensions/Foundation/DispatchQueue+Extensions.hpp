#pragma once

#include "platform/runloop/Clock.hpp"
#include "platform/runloop/DispatchQueue.hpp"

#include <functional>
#include <utility>

// Runs the block once on the queue, `seconds` after now (negative counts as 0; a huge or
// non-finite delay saturates and in practice never comes).
inline void asyncAfter(platform::DispatchQueue& queue, double seconds, std::function<void()> block)
{
    queue.asyncAfter(platform::deadlineAfter(queue.now(), platform::durationFromSeconds(seconds)), std::move(block));
}

// The same on the main queue.
inline void mainAsyncAfter(double seconds, std::function<void()> block)
{
    asyncAfter(platform::DispatchQueue::main(), seconds, std::move(block));
}
