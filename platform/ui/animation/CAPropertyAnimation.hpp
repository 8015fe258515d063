#pragma once

#include "platform/ui/animation/CAAnimation.hpp"

#include <optional>
#include <string>
#include <variant>

namespace platform {

// A value an animation can move a layer property through. Which alternative a key path
// takes: "opacity", "transform.scale" (and ".x", ".y"), "transform.rotation" (the same as
// "transform.rotation.z", radians), "transform.translation.x" and ".y": a number;
// "position": a point; "bounds": a rectangle; "bounds.size": a size; "transform": an
// affine transform.
using CAAnimationValue = std::variant<double, CGPoint, CGSize, CGRect, CGAffineTransform>;

// An animation of one layer property named by a key path (see CAAnimationValue). The
// parts of a transform ("transform.scale", "transform.rotation") are read from and
// written into the layer's transform taken apart into translation, rotation, scale and
// shear, so a rotation animation keeps a scale the layer has, and the other way round.
// Transforms are interpolated part by part, which turns a rotation along the shorter way.
// A value of the wrong kind for its key path, or an unknown key path, changes nothing.
class CAPropertyAnimation : public CAAnimation {
public:
    explicit CAPropertyAnimation(std::string keyPath)
        : keyPath_(std::move(keyPath))
    {
    }
    const std::string& keyPath() const { return keyPath_; }

    // ---- key paths ----
    // The value at a key path of a presentation; none for an unknown key path.
    static std::optional<CAAnimationValue> value(const LayerPresentation& presentation, const std::string& keyPath);
    // Writes the value; false when the key path is unknown or the value is of another kind.
    static bool setValue(LayerPresentation& presentation, const std::string& keyPath, const CAAnimationValue& value);
    // The value a fraction t of the way from `from` to `to` (t may leave 0...1 for curves
    // that overshoot); `from` when the two are of different kinds.
    static CAAnimationValue interpolate(const CAAnimationValue& from, const CAAnimationValue& to, double t);

protected:
    // The value for a timed progress; `current` is the property's value underneath this
    // animation (the model value with earlier animations applied). None: no change.
    virtual std::optional<CAAnimationValue> valueAt(double progress, const CAAnimationValue& current) const = 0;

private:
    void applyProgress(LayerPresentation& presentation, double progress) const final;

    std::string keyPath_;
};

} // namespace platform
