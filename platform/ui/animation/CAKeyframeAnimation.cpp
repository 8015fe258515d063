/*
 * Finds the pair of neighbouring values around the progress and blends them by the position
 * between their times.
 */
#include "platform/ui/animation/CAKeyframeAnimation.hpp"

#include <algorithm>

namespace platform {

std::optional<CAAnimationValue> CAKeyframeAnimation::valueAt(double progress, const CAAnimationValue&) const
{
    if (values.empty())
        return std::nullopt;
    const std::size_t count = values.size();
    if (count == 1 || progress <= 0)
        return values.front();
    if (progress >= 1)
        return values.back();
    const auto timeOf = [&](std::size_t i) {
        return keyTimes.size() == count ? keyTimes[i] : static_cast<double>(i) / static_cast<double>(count - 1);
    };
    // The segment that holds the progress: the last key time at or below it.
    std::size_t segment = 0;
    // Stops at the last segment, so segment + 1 stays a valid index. Three evenly spaced values at
    // progress 0.75 give segment 1, from 0.5 to 1, and local 0.5.
    while (segment + 2 < count && timeOf(segment + 1) <= progress)
        ++segment;
    const double start = timeOf(segment), end = timeOf(segment + 1);
    // Two equal key times would divide by zero; the segment then counts as complete.
    double local = end > start ? std::clamp((progress - start) / (end - start), 0.0, 1.0) : 1.0;
    if (segment < timingFunctions.size())
        local = timingFunctions[segment].evaluate(local);
    return interpolate(values[segment], values[segment + 1], local);
}

} // namespace platform
