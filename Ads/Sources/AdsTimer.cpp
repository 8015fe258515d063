/*
 * Builds the loading limit and the cooldown from one-shot run loop timers. The loading timer calls
 * back to its owner, while the cooldown timer only clears a flag that callers poll.
 */
#include "Ads/Sources/AdsTimer.hpp"

#include "platform/runloop/RunLoop.hpp"
#include "platform/runloop/Timer.hpp"

#include <utility>

namespace {

std::shared_ptr<platform::Timer> scheduledOnce(double duration, std::function<void()> block)
{
    auto timer = platform::Timer::create(duration, platform::Timer::Repeat::once,
        [block = std::move(block)](platform::Timer&) { block(); });
    platform::RunLoop::main().add(timer, platform::RunLoop::Mode::defaultMode);
    return timer;
}

} // namespace

std::shared_ptr<AdsTimer> AdsTimer::create()
{
    return std::shared_ptr<AdsTimer>(new AdsTimer());
}

void AdsTimer::startLoadingTimer(double duration, std::function<void()> onFire)
{
    // Invalidated first, so the replaced request's onFire cannot run later.
    stopLoadingTimer();
    loadingTimer_ = scheduledOnce(duration, std::move(onFire));
}

void AdsTimer::stopLoadingTimer()
{
    if (auto timer = std::exchange(loadingTimer_, nullptr))
        timer->invalidate();
}

void AdsTimer::startCooldown(double duration)
{
    if (onCooldown_)
        return;
    // Written as a negation so that NaN is caught too: -5 and NaN both fail `>= 0` and become 0.
    if (!(duration >= 0))
        duration = 0;
    ++cooldowns_;
    onCooldown_ = true;
    if (cooldownTimer_)
        cooldownTimer_->invalidate();
    // The member keeps a timer that has fired, so onCooldown_, not this pointer, tells whether a
    // cooldown runs.
    cooldownTimer_ = scheduledOnce(duration, [weakSelf = weak_from_this()] {
        if (auto self = weakSelf.lock())
            self->onCooldown_ = false;
    });
}

void AdsTimer::resetCooldowns()
{
    if (auto timer = std::exchange(cooldownTimer_, nullptr))
        timer->invalidate();
    onCooldown_ = false;
    cooldowns_ = 0;
}
