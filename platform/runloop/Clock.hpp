#pragma once

#include <atomic>
#include <chrono>
#include <memory>

namespace platform {

// The monotonic time base of a run loop. The game runs on RealClock; tests install a
// VirtualClock and move it forward themselves, so nothing in a test ever sleeps.
// Times are durations since the clock's own origin (not wall-clock dates).
class Clock {
public:
    using duration = std::chrono::nanoseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<Clock, duration>;

    virtual ~Clock() = default;
    virtual time_point now() const = 0;
    // Whether time passes by itself; a loop only sleeps while waiting on such a clock.
    virtual bool isVirtual() const = 0;
};

using Duration = Clock::duration;

// The longest delay the loop accepts: about a century. Longer ones mean "never" in
// practice and are cut to this, so deadline arithmetic cannot overflow.
inline constexpr Duration maximumDelay = std::chrono::hours(24 * 365 * 100);

// Seconds as the loop's duration. Negative counts as zero; a huge, infinite or NaN delay
// saturates at maximumDelay instead of overflowing (a NaN has no meaningful size, so it
// is treated like "as late as possible", the same as +infinity).
Duration durationFromSeconds(double seconds);

// The time point `delay` after `start`, saturating at the clock's end of time.
Clock::time_point deadlineAfter(Clock::time_point start, Duration delay);

// The steady clock of the machine, starting at zero when the object is made.
class RealClock final : public Clock {
public:
    RealClock();
    time_point now() const override;
    bool isVirtual() const override { return false; }

private:
    std::chrono::steady_clock::time_point origin_;
};

// A clock that only moves when told to. Starts at zero; never goes backwards.
// Safe to read from any thread.
class VirtualClock final : public Clock {
public:
    time_point now() const override { return time_point(duration(nanoseconds_.load())); }
    bool isVirtual() const override { return true; }

    void advance(Duration delta);
    void advance(double seconds) { advance(durationFromSeconds(seconds)); }
    // Moves to `time` when it lies ahead; an earlier time is ignored.
    void advanceTo(time_point time);

private:
    std::atomic<rep> nanoseconds_ { 0 };
};

} // namespace platform
