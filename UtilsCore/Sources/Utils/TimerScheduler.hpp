#pragma once

#include "platform/runloop/RunLoop.hpp"
#include "platform/runloop/Timer.hpp"

#include <memory>

// Where timers are scheduled: a seam so that code can be given a loop to put its timers
// on. RunLoopTimerScheduler puts them on a run loop.
class TimerScheduler {
public:
    virtual ~TimerScheduler() = default;
    virtual void add(const std::shared_ptr<platform::Timer>& timer, platform::RunLoop::Mode mode) = 0;
};

class RunLoopTimerScheduler final : public TimerScheduler {
public:
    explicit RunLoopTimerScheduler(platform::RunLoop& loop = platform::RunLoop::main())
        : loop_(&loop)
    {
    }
    void add(const std::shared_ptr<platform::Timer>& timer, platform::RunLoop::Mode mode) override
    {
        loop_->add(timer, mode);
    }

private:
    platform::RunLoop* loop_;
};
