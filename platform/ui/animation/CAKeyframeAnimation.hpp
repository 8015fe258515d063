#pragma once

#include "platform/ui/animation/CAPropertyAnimation.hpp"

#include <memory>
#include <vector>

namespace platform {

// An animation of one property through a list of values. `keyTimes` (fractions of the
// cycle, one per value, rising from 0 to 1) say when each value is reached; without them,
// or when their count does not match the values, the values are spaced evenly. The base
// timing function shapes the whole cycle; `timingFunctions` (one per segment) shape each
// segment, linear otherwise. No values: the animation changes nothing.
class CAKeyframeAnimation : public CAPropertyAnimation {
public:
    static std::shared_ptr<CAKeyframeAnimation> create(std::string keyPath)
    {
        return std::make_shared<CAKeyframeAnimation>(std::move(keyPath));
    }
    explicit CAKeyframeAnimation(std::string keyPath)
        : CAPropertyAnimation(std::move(keyPath))
    {
    }

    std::vector<CAAnimationValue> values;
    std::vector<double> keyTimes;
    std::vector<CAMediaTimingFunction> timingFunctions;

protected:
    std::optional<CAAnimationValue> valueAt(double progress, const CAAnimationValue& current) const override;
};

} // namespace platform
