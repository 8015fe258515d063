#include "platform/runloop/Timer.hpp"

#include <utility>

namespace platform {

std::shared_ptr<Timer> Timer::create(double interval, Repeat repeat, Block block)
{
    return create(durationFromSeconds(interval), repeat, std::move(block));
}

std::shared_ptr<Timer> Timer::create(Duration interval, Repeat repeat, Block block)
{
    return std::make_shared<Timer>(Passkey {}, interval, repeat, std::move(block));
}

std::shared_ptr<Timer> Timer::scheduled(double interval, Repeat repeat, Block block)
{
    auto timer = create(interval, repeat, std::move(block));
    RunLoop::main().add(timer, RunLoop::Mode::defaultMode);
    return timer;
}

Timer::Timer(Passkey, Duration interval, Repeat repeat, Block block)
    : interval_(std::clamp(interval, Duration::zero(), maximumDelay))
    , repeat_(repeat)
    , block_(std::move(block))
{
    if (repeat_ == Repeat::repeating && interval_ < minimumRepeatInterval)
        interval_ = minimumRepeatInterval;
}

Timer::~Timer() { invalidate(); }

void Timer::invalidate()
{
    valid_ = false;
    block_ = nullptr;
    if (RunLoop* loop = std::exchange(loop_, nullptr))
        loop->unschedule(key_);
}

std::optional<Clock::time_point> Timer::fireDate() const
{
    if (!loop_)
        return std::nullopt;
    return key_.deadline;
}

} // namespace platform
