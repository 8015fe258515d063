#pragma once

#include "platform/graphics/CGRect.hpp"

#include <cmath>

namespace platform {

// An affine map of the plane: (x, y) -> (a·x + c·y + tx, b·x + d·y + ty), with the
// platform's composition rules. `t.translatedBy(x, y)` (and scaledBy, rotatedBy) puts
// the new step *before* t, as drawing code expects ("move, then apply what was there");
// `t.concatenating(u)` applies t first and u second.
struct CGAffineTransform {
    CGFloat a = 1;
    CGFloat b = 0;
    CGFloat c = 0;
    CGFloat d = 1;
    CGFloat tx = 0;
    CGFloat ty = 0;

    // --- creation
    static constexpr CGAffineTransform identity() { return {}; }
    static constexpr CGAffineTransform makeTranslation(CGFloat x, CGFloat y) { return {1, 0, 0, 1, x, y}; }
    static constexpr CGAffineTransform makeScale(CGFloat sx, CGFloat sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Rotation by an angle in radians; positive angles turn +x towards +y.
    static CGAffineTransform makeRotation(CGFloat angle)
    {
        CGFloat cosine = std::cos(angle), sine = std::sin(angle);
        return {cosine, sine, -sine, cosine, 0, 0};
    }

    bool isIdentity() const { return *this == identity(); }

    // --- composition
    [[nodiscard]] constexpr CGAffineTransform concatenating(const CGAffineTransform& u) const
    {
        return {a * u.a + b * u.c, a * u.b + b * u.d, c * u.a + d * u.c, c * u.b + d * u.d, tx * u.a + ty * u.c + u.tx,
            tx * u.b + ty * u.d + u.ty};
    }
    [[nodiscard]] constexpr CGAffineTransform translatedBy(CGFloat x, CGFloat y) const
    {
        return makeTranslation(x, y).concatenating(*this);
    }
    [[nodiscard]] constexpr CGAffineTransform scaledBy(CGFloat sx, CGFloat sy) const
    {
        return makeScale(sx, sy).concatenating(*this);
    }
    [[nodiscard]] CGAffineTransform rotatedBy(CGFloat angle) const { return makeRotation(angle).concatenating(*this); }

    // The inverse; a transform that cannot be inverted (determinant 0) comes back as it is,
    // as on the platform.
    [[nodiscard]] CGAffineTransform inverted() const
    {
        CGFloat det = a * d - b * c;
        if (det == 0)
            return *this;
        return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
    }

    // --- application
    constexpr CGPoint apply(const CGPoint& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // A size is a vector: the translation does not apply.
    constexpr CGSize apply(const CGSize& s) const
    {
        return {a * s.width + c * s.height, b * s.width + d * s.height};
    }
    // The bounding box of the transformed corners; the null rectangle stays null.
    CGRect apply(const CGRect& r) const
    {
        if (r.isNull())
            return r;
        CGPoint p0 = apply(CGPoint {r.minX(), r.minY()}), p1 = apply(CGPoint {r.maxX(), r.minY()});
        CGPoint p2 = apply(CGPoint {r.minX(), r.maxY()}), p3 = apply(CGPoint {r.maxX(), r.maxY()});
        CGFloat x0 = std::min({p0.x, p1.x, p2.x, p3.x}), x1 = std::max({p0.x, p1.x, p2.x, p3.x});
        CGFloat y0 = std::min({p0.y, p1.y, p2.y, p3.y}), y1 = std::max({p0.y, p1.y, p2.y, p3.y});
        return CGRect::fromXYWH(x0, y0, x1 - x0, y1 - y0);
    }

    friend constexpr bool operator==(const CGAffineTransform&, const CGAffineTransform&) = default;
};

} // namespace platform
