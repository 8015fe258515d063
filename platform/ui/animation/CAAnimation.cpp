/*
 * Turns the time since an animation was added into a progress value and hands that to the
 * subclass's applyProgress(). apply() gets there through progress(), isFinished() through
 * endTime(), and both rest on activeDuration(). The caller passes in the added time on every call,
 * so no running state is kept here.
 */
#include "platform/ui/animation/CAAnimation.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace platform {

namespace {

constexpr double defaultDuration = 0.25;

double seconds(Clock::duration duration) { return std::chrono::duration<double>(duration).count(); }

// Animations longer than this never end in practice (the platform's "repeat forever" is
// a repeat count of infinity, or the largest integer).
const double neverEnds = seconds(maximumDelay);

double finiteOrZero(double value) { return std::isfinite(value) ? value : 0; }

} // namespace

double CAAnimation::cycleDuration() const { return duration > 0 ? duration : defaultDuration; }

std::optional<double> CAAnimation::activeDuration() const
{
    // Zero, negative and NaN counts all fail the test and play one cycle.
    const double cycles = repeatCount > 0 ? repeatCount : 1;
    const double total = cycleDuration() * (autoreverses ? 2 : 1) * cycles;
    // An infinite total fails this comparison as well, so it needs no test of its own.
    if (!(total < neverEnds))
        return std::nullopt;
    return total;
}

std::optional<double> CAAnimation::progress(Clock::time_point added, Clock::time_point now) const
{
    const double t = seconds(now - added) - finiteOrZero(beginTime);
    double fraction = 0;
    if (t < 0) {
        if (fillMode != CAFillMode::backwards)
            return std::nullopt;
    } else {
        // Must come before the fmod below, which at exactly the end would wrap to 0 and flash the
        // first value again.
        if (const auto total = activeDuration(); total && t >= *total)
            return std::nullopt;
        const double cycle = cycleDuration();
        // With a duration of 2 and autoreverses, t = 3 leaves local 3 and fraction 1.5, which
        // folds back to 0.5.
        const double local = std::fmod(t, cycle * (autoreverses ? 2 : 1));
        fraction = local / cycle;
        if (fraction > 1) // the way back of an autoreversing cycle
            fraction = 2 - fraction;
    }
    return timingFunction ? timingFunction->evaluate(fraction) : std::clamp(fraction, 0.0, 1.0);
}

std::optional<Clock::time_point> CAAnimation::endTime(Clock::time_point added) const
{
    const auto total = activeDuration();
    if (!total)
        return std::nullopt;
    return deadlineAfter(added, durationFromSeconds(finiteOrZero(beginTime) + *total));
}

void CAAnimation::apply(LayerPresentation& presentation, Clock::time_point added, Clock::time_point now) const
{
    if (const auto p = progress(added, now))
        applyProgress(presentation, *p);
}

bool CAAnimation::isFinished(Clock::time_point added, Clock::time_point now) const
{
    const auto end = endTime(added);
    return end && now >= *end;
}

} // namespace platform
