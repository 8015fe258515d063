#pragma once

#include "platform/runloop/Clock.hpp"
#include "platform/runloop/RunLoop.hpp"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

namespace platform {

// A one-shot or repeating timer on a RunLoop. Made unscheduled by create() and put on a
// loop in a mode by RunLoop::add; scheduled() does both for the main loop's default mode.
//
// Ownership: whoever holds the shared_ptr owns the timer; the loop only refers to it.
// Dropping the last reference cancels it, as does invalidate(). The block runs on the
// loop's thread and receives the timer; a one-shot timer is already invalid while its
// block runs. Used only on the thread of the loop it is scheduled on.
class Timer {
    struct Passkey { };

public:
    using Block = std::function<void(Timer&)>;
    enum class Repeat { once, repeating };

    // A repeating timer never fires more often than this.
    static constexpr Duration minimumRepeatInterval = std::chrono::microseconds(100);

    // ---- Creation ----------------------------------------------------------------------
    // An unscheduled timer that will fire `interval` seconds after it is added to a loop
    // (sanitised: negative is 0, NaN or huge saturate) and, when repeating, every
    // `interval` after that.
    [[nodiscard]] static std::shared_ptr<Timer> create(double interval, Repeat repeat, Block block);
    [[nodiscard]] static std::shared_ptr<Timer> create(Duration interval, Repeat repeat, Block block);
    // The same, added to the main loop in the default mode.
    [[nodiscard]] static std::shared_ptr<Timer> scheduled(double interval, Repeat repeat, Block block);

    Timer(Passkey, Duration interval, Repeat repeat, Block block);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // ---- State -------------------------------------------------------------------------
    // Stops the timer for good and releases its block. Harmless when already invalid.
    void invalidate();
    // True until invalidated, or until a one-shot timer has fired.
    bool isValid() const { return valid_; }
    bool repeats() const { return repeat_ == Repeat::repeating; }
    Duration timeInterval() const { return interval_; }
    // When it fires next, while it is scheduled.
    std::optional<Clock::time_point> fireDate() const;

private:
    friend class RunLoop;

    Duration interval_;
    Repeat repeat_;
    Block block_;
    bool valid_ = true;
    RunLoop* loop_ = nullptr;  // set while scheduled
    RunLoop::Key key_ {};
    RunLoop::Mode mode_ = RunLoop::Mode::defaultMode;
};

} // namespace platform
