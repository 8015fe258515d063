#include "tests/support/VirtualMainLoop.hpp"

#include <chrono>
#include <gtest/gtest.h>

VirtualMainLoop::VirtualMainLoop()
    : clock_(std::make_shared<platform::VirtualClock>())
{
    loop().resetForTesting(clock_);
    loop().bindToCurrentThread();
}

VirtualMainLoop::~VirtualMainLoop() { loop().resetForTesting(std::make_shared<platform::VirtualClock>()); }

double VirtualMainLoop::elapsed() const
{
    return std::chrono::duration<double>(clock_->now().time_since_epoch()).count();
}

void VirtualMainLoop::runUntilIdle()
{
    if (!loop().runUntilIdle())
        ADD_FAILURE() << "the main loop never became idle: some work keeps queueing itself";
}

void VirtualMainLoop::advance(double seconds)
{
    const auto target = platform::deadlineAfter(clock_->now(), platform::durationFromSeconds(seconds));
    runUntilIdle();
    while (auto next = loop().nextDeadline()) {
        if (*next > target)
            break;
        clock_->advanceTo(*next);
        runUntilIdle();
    }
    clock_->advanceTo(target);
    runUntilIdle();
}

bool VirtualMainLoop::runUntil(const std::function<bool()>& condition, double timeoutSeconds)
{
    const auto deadline = platform::deadlineAfter(clock_->now(), platform::durationFromSeconds(timeoutSeconds));
    runUntilIdle();
    while (!condition()) {
        auto next = loop().nextDeadline();
        if (!next || *next > deadline) {
            clock_->advanceTo(deadline);
            ADD_FAILURE() << "condition still false after " << timeoutSeconds << " s of virtual time";
            return false;
        }
        clock_->advanceTo(*next);
        runUntilIdle();
    }
    return true;
}
