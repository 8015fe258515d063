#include "platform/runloop/Clock.hpp"

#include <cmath>

namespace platform {

Duration durationFromSeconds(double seconds)
{
    if (std::isnan(seconds))
        return maximumDelay;
    if (seconds <= 0)
        return Duration::zero();
    const double limit = std::chrono::duration<double>(maximumDelay).count();
    if (seconds >= limit)
        return maximumDelay;
    return std::chrono::duration_cast<Duration>(std::chrono::duration<double>(seconds));
}

Clock::time_point deadlineAfter(Clock::time_point start, Duration delay)
{
    if (delay <= Duration::zero())
        return start;
    if (start.time_since_epoch() > Clock::time_point::max().time_since_epoch() - delay)
        return Clock::time_point::max();
    return start + delay;
}

RealClock::RealClock()
    : origin_(std::chrono::steady_clock::now())
{
}

Clock::time_point RealClock::now() const
{
    return time_point(std::chrono::duration_cast<duration>(std::chrono::steady_clock::now() - origin_));
}

void VirtualClock::advance(Duration delta)
{
    if (delta <= Duration::zero())
        return;
    advanceTo(deadlineAfter(now(), delta));
}

void VirtualClock::advanceTo(time_point time)
{
    rep target = time.time_since_epoch().count();
    rep current = nanoseconds_.load();
    while (target > current && !nanoseconds_.compare_exchange_weak(current, target)) { }
}

} // namespace platform
