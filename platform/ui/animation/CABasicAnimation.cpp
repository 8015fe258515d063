/*
 * Blends between two end values, with the value underneath standing in for a missing one; with
 * both missing nothing changes.
 */
#include "platform/ui/animation/CABasicAnimation.hpp"

namespace platform {

std::optional<CAAnimationValue> CABasicAnimation::valueAt(double progress, const CAAnimationValue& current) const
{
    if (!fromValue && !toValue)
        return std::nullopt;
    return interpolate(fromValue.value_or(current), toValue.value_or(current), progress);
}

} // namespace platform
