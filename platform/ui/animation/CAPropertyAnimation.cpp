/*
 * Reads, blends and writes the layer property that a key path names. On each frame applyProgress()
 * reads the current value from the presentation, lets the subclass pick the next one through
 * valueAt(), and writes it back with setValue(). Partial transform paths go through
 * TransformParts, which takes the matrix apart and rebuilds it, while interpolate() is the blend
 * that subclasses call from valueAt().
 */
#include "platform/ui/animation/CAPropertyAnimation.hpp"

#include <cmath>

namespace platform {

namespace {

// An affine transform taken apart as: scale (sx, sy) with shear, then rotation, then
// translation. M = T · R(angle) · [sx shear; 0 sy] acting on column vectors.
struct TransformParts {
    double tx = 0;
    double ty = 0;
    double angle = 0;
    double sx = 1;
    double sy = 1;
    double shear = 0;

    // The length and direction of the first column give sx and the angle. Turning the second
    // column back by that angle leaves the shear and sy. A mirror shows up as a negative sy: a =
    // 1, d = -1 gives angle 0, sx 1, sy -1.
    static TransformParts of(const CGAffineTransform& m)
    {
        TransformParts parts;
        parts.tx = m.tx;
        parts.ty = m.ty;
        parts.sx = std::hypot(m.a, m.b);
        if (parts.sx == 0) {
            // The x axis collapsed: keep what the y axis still says.
            parts.sy = std::hypot(m.c, m.d);
            // With sx and shear at 0 the second column is (-sy · sin, sy · cos), hence the minus
            // sign on c.
            parts.angle = parts.sy == 0 ? 0 : std::atan2(-m.c, m.d);
            return parts;
        }
        parts.angle = std::atan2(m.b, m.a);
        const double cosine = std::cos(parts.angle), sine = std::sin(parts.angle);
        parts.shear = m.c * cosine + m.d * sine;
        parts.sy = -m.c * sine + m.d * cosine;
        return parts;
    }

    // The inverse of of(): multiplies the rotation by the scale and shear matrix, and puts the
    // translation in unchanged.
    CGAffineTransform transform() const
    {
        const double cosine = std::cos(angle), sine = std::sin(angle);
        return { sx * cosine, sx * sine, shear * cosine - sy * sine, shear * sine + sy * cosine, tx, ty };
    }
};

double lerp(double a, double b, double t) { return a + (b - a) * t; }

CGAffineTransform interpolateTransforms(const CGAffineTransform& from, const CGAffineTransform& to, double t)
{
    const TransformParts a = TransformParts::of(from), b = TransformParts::of(to);
    double turn = b.angle - a.angle;
    // Both angles come from atan2 and lie within -π...π, so one full turn is enough to bring the
    // difference into that range. From 170° to -170° the difference is -340°, which becomes +20°.
    if (turn > M_PI)
        turn -= 2 * M_PI;
    else if (turn < -M_PI)
        turn += 2 * M_PI;
    TransformParts mixed;
    mixed.tx = lerp(a.tx, b.tx, t);
    mixed.ty = lerp(a.ty, b.ty, t);
    mixed.angle = a.angle + turn * t;
    mixed.sx = lerp(a.sx, b.sx, t);
    mixed.sy = lerp(a.sy, b.sy, t);
    mixed.shear = lerp(a.shear, b.shear, t);
    return mixed.transform();
}

// The part of a transform that a "transform.<part>" key path names.
double* transformPart(TransformParts& parts, const std::string& part)
{
    // Returns a pointer into the caller's parts, so one lookup serves both reading and writing.
    // Plain "scale" is not found here because it covers two fields; value() and setValue() handle
    // it first.
    if (part == "rotation" || part == "rotation.z")
        return &parts.angle;
    if (part == "scale.x")
        return &parts.sx;
    if (part == "scale.y")
        return &parts.sy;
    if (part == "translation.x")
        return &parts.tx;
    if (part == "translation.y")
        return &parts.ty;
    return nullptr;
}

constexpr std::string_view transformPrefix = "transform.";

} // namespace

std::optional<CAAnimationValue> CAPropertyAnimation::value(const LayerPresentation& p, const std::string& keyPath)
{
    if (keyPath == "opacity")
        return p.opacity;
    if (keyPath == "position")
        return p.position;
    if (keyPath == "bounds")
        return p.bounds;
    if (keyPath == "bounds.size")
        return p.bounds.size;
    if (keyPath == "transform")
        return p.transform;
    if (keyPath.starts_with(transformPrefix)) {
        TransformParts parts = TransformParts::of(p.transform);
        const std::string part = keyPath.substr(transformPrefix.size());
        // One number has to stand for both axes, so the mean is taken: scales of 2 and 4 read as
        // 3.
        if (part == "scale")
            return (parts.sx + parts.sy) / 2;
        if (double* value = transformPart(parts, part))
            return *value;
    }
    return std::nullopt;
}

bool CAPropertyAnimation::setValue(LayerPresentation& p, const std::string& keyPath, const CAAnimationValue& value)
{
    if (keyPath == "opacity" && std::holds_alternative<double>(value)) {
        p.opacity = std::get<double>(value);
        return true;
    }
    if (keyPath == "position" && std::holds_alternative<CGPoint>(value)) {
        p.position = std::get<CGPoint>(value);
        return true;
    }
    if (keyPath == "bounds" && std::holds_alternative<CGRect>(value)) {
        p.bounds = std::get<CGRect>(value);
        return true;
    }
    if (keyPath == "bounds.size" && std::holds_alternative<CGSize>(value)) {
        // The origin stays as it is, unlike with "bounds", which replaces both.
        p.bounds.size = std::get<CGSize>(value);
        return true;
    }
    if (keyPath == "transform" && std::holds_alternative<CGAffineTransform>(value)) {
        p.transform = std::get<CGAffineTransform>(value);
        return true;
    }
    if (keyPath.starts_with(transformPrefix) && std::holds_alternative<double>(value)) {
        // Taken apart afresh from the current transform, so parts written by earlier animations
        // are kept.
        TransformParts parts = TransformParts::of(p.transform);
        const std::string part = keyPath.substr(transformPrefix.size());
        const double number = std::get<double>(value);
        if (part == "scale") {
            // Both axes get the same number, so a difference between them is lost once this is
            // written.
            parts.sx = parts.sy = number;
        } else if (double* target = transformPart(parts, part)) {
            *target = number;
        } else {
            return false;
        }
        p.transform = parts.transform();
        return true;
    }
    return false;
}

CAAnimationValue CAPropertyAnimation::interpolate(const CAAnimationValue& from, const CAAnimationValue& to, double t)
{
    // Also guards the std::get below, which would throw on a different alternative.
    if (from.index() != to.index())
        return from;
    // Plain numbers are blended as they are, so "transform.rotation" from 0 to 2π makes a full
    // turn, while two whole "transform" values go through their parts and turn the shorter way.
    return std::visit(
        [&](const auto& a) -> CAAnimationValue {
            using T = std::decay_t<decltype(a)>;
            const T& b = std::get<T>(to);
            if constexpr (std::is_same_v<T, double>)
                return lerp(a, b, t);
            else if constexpr (std::is_same_v<T, CGPoint>)
                return CGPoint { lerp(a.x, b.x, t), lerp(a.y, b.y, t) };
            else if constexpr (std::is_same_v<T, CGSize>)
                return CGSize { lerp(a.width, b.width, t), lerp(a.height, b.height, t) };
            else if constexpr (std::is_same_v<T, CGRect>)
                return CGRect { { lerp(a.origin.x, b.origin.x, t), lerp(a.origin.y, b.origin.y, t) },
                    { lerp(a.size.width, b.size.width, t), lerp(a.size.height, b.size.height, t) } };
            else
                return interpolateTransforms(a, b, t);
        },
        from);
}

void CAPropertyAnimation::applyProgress(LayerPresentation& presentation, double progress) const
{
    // Read from the presentation and not from the layer, so that animations applied earlier in the
    // frame are built upon.
    const auto current = value(presentation, keyPath_);
    if (!current)
        return;
    if (const auto next = valueAt(progress, *current))
        setValue(presentation, keyPath_, *next);
}

} // namespace platform
