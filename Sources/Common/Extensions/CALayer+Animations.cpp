/*
 * Builds repeating or one-off animations of a layer's transform and starts them at the main run
 * loop's current time. The two pulses share the key "transform", so starting either one ends the
 * other, while the rotation has a key of its own and does not remove a pulse.
 */
#include "Sources/Common/Extensions/CALayer+Animations.hpp"

#include "platform/runloop/RunLoop.hpp"
#include "platform/ui/animation/CABasicAnimation.hpp"
#include "platform/ui/animation/CAKeyframeAnimation.hpp"

#include <numbers>

using namespace platform;

void addPulseAnimation(CALayer& layer, CGFloat scale, double duration)
{
    static const std::string key = "transform";
    const CGAffineTransform current = layer.affineTransform();
    auto pulse = CAKeyframeAnimation::create(key);
    // The scale multiplies the transform the layer already has: for a layer at 0.5 and a scale of
    // 1.2 the values run 0.5, 0.6, 0.5.
    pulse->values = { current, current.scaledBy(scale, scale), current };
    pulse->duration = duration;
    pulse->timingFunction = CAMediaTimingFunction::named(CAMediaTimingFunctionName::easeInEaseOut);
    layer.removeAnimation(key);
    layer.addAnimation(pulse, key, RunLoop::main().now());
}

void addDoublePulseAnimation(CALayer& layer, int repeatCount, double duration, CGFloat scale)
{
    static const std::string key = "transform";
    const CGAffineTransform rest = layer.affineTransform();
    const CGAffineTransform grown = rest.scaledBy(scale, scale);
    auto pulse = CAKeyframeAnimation::create(key);
    pulse->values = { rest, grown, rest, grown, rest, rest };
    // One time for each value above, as fractions of a cycle. With a duration of 2 s the peaks
    // fall at 0.3 s and 0.9 s, the second beat ends at 1.2 s, and the two equal last values hold
    // the layer still for 0.8 s.
    pulse->keyTimes = { 0, 0.15, 0.3, 0.45, 0.6, 1.0 };
    pulse->duration = duration;
    pulse->repeatCount = static_cast<double>(repeatCount);
    layer.removeAnimation(key);
    layer.addAnimation(pulse, key, RunLoop::main().now());
}

void addRotationAnimation(CALayer& layer, double duration, int repeatCount)
{
    static const std::string key = "transform.rotation";
    auto rotation = CABasicAnimation::create(key);
    rotation->fromValue = 0.0;
    // A full turn ends at the angle where it began, so repeats join without a jump.
    rotation->toValue = 2 * std::numbers::pi;
    rotation->duration = duration;
    rotation->repeatCount = repeatCount;
    layer.removeAnimation(key);
    layer.addAnimation(rotation, key, RunLoop::main().now());
}
