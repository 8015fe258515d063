#pragma once

#include "platform/ui/animation/CAPropertyAnimation.hpp"

namespace platform {

// An animation of one property from one value to another. A missing `fromValue` starts at
// the property's value underneath the animation, a missing `toValue` ends there, as on the
// platform. Made with create() and configured before it is added to a layer.
class CABasicAnimation : public CAPropertyAnimation {
public:
    static std::shared_ptr<CABasicAnimation> create(std::string keyPath)
    {
        return std::make_shared<CABasicAnimation>(std::move(keyPath));
    }
    explicit CABasicAnimation(std::string keyPath)
        : CAPropertyAnimation(std::move(keyPath))
    {
    }

    std::optional<CAAnimationValue> fromValue;
    std::optional<CAAnimationValue> toValue;

protected:
    std::optional<CAAnimationValue> valueAt(double progress, const CAAnimationValue& current) const override;
};

} // namespace platform
