#pragma once

#include <functional>
#include <memory>

namespace platform {
class Timer;
}

// The timers of one ad provider: the loading time limit of its request, and, for
// interstitials, the cooldown with the count of cooldowns started since the last reset.
// Both are one-shot timers on the main run loop in its default mode (they wait while the
// loop tracks a scroll). At most one loading timer is live. Owned by its provider through a
// shared_ptr; the cooldown timer holds it weakly. Main thread.
class AdsTimer : public std::enable_shared_from_this<AdsTimer> {
public:
    static std::shared_ptr<AdsTimer> create();

    // ---- state ----
    bool onCooldown() const { return onCooldown_; }
    int cooldowns() const { return cooldowns_; }
    const std::shared_ptr<platform::Timer>& loadingTimer() const { return loadingTimer_; }
    const std::shared_ptr<platform::Timer>& cooldownTimer() const { return cooldownTimer_; }

    // ---- loading ----
    // Replaces the running loading timer, if any, by one that calls `onFire` after
    // `duration` seconds.
    void startLoadingTimer(double duration, std::function<void()> onFire);
    void stopLoadingTimer();

    // ---- cooldown ----
    // Starts a cooldown of `duration` seconds and counts it, unless one is running (that
    // one goes on unchanged and is not counted again). A negative or NaN duration is no
    // wait at all: the cooldown ends on the next turn of the loop, but it still counts.
    void startCooldown(double duration);
    // Ends a running cooldown and forgets the count.
    void resetCooldowns();

private:
    AdsTimer() = default;

    bool onCooldown_ = false;
    int cooldowns_ = 0;
    std::shared_ptr<platform::Timer> loadingTimer_;
    std::shared_ptr<platform::Timer> cooldownTimer_;
};
