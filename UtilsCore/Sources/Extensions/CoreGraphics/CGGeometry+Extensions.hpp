#pragma once

// Value arithmetic on the geometry types: component-wise operators, distances, fractions
// of a rectangle, aspect fitting and filling, rotation factors, rectangle helpers and
// transform helpers. Every function is pure and safe from any thread.
//
// Degenerate input never fails: a length below the double-precision machine epsilon
// (strictly below, so negative lengths count) is treated as zero, and the fitting helpers
// give fixed results for it. The helpers that divide by a rectangle's side
// (`relative(in:)`) do so without a guard and give infinities or NaN for an empty one.

#include "UtilsCore/Sources/Extensions/Foundation/Hasher.hpp"
#include "platform/graphics/CGAffineTransform.hpp"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <utility>

inline constexpr platform::CGFloat geometryEpsilon = std::numeric_limits<double>::epsilon();

// The operators live in the types' namespace so that they are found wherever the types are used.
namespace platform {

constexpr CGPoint operator+(CGPoint a, CGPoint b) { return {a.x + b.x, a.y + b.y}; }
constexpr CGPoint operator-(CGPoint a, CGPoint b) { return {a.x - b.x, a.y - b.y}; }
constexpr CGPoint operator-(CGPoint a) { return {-a.x, -a.y}; }
constexpr CGPoint operator*(CGPoint a, CGFloat factor) { return {a.x * factor, a.y * factor}; }
constexpr CGPoint operator/(CGPoint a, CGFloat divisor) { return {a.x / divisor, a.y / divisor}; }

constexpr CGSize operator+(CGSize a, CGSize b) { return {a.width + b.width, a.height + b.height}; }
constexpr CGSize operator-(CGSize a, CGSize b) { return {a.width - b.width, a.height - b.height}; }
constexpr CGSize operator*(CGSize a, CGFloat factor) { return {a.width * factor, a.height * factor}; }
constexpr CGSize operator/(CGSize a, CGFloat divisor) { return {a.width / divisor, a.height / divisor}; }

// x, y, width and height each multiplied (the stored values).
constexpr CGRect operator*(CGRect r, CGFloat factor)
{
    return CGRect::fromXYWH(r.origin.x * factor, r.origin.y * factor, r.size.width * factor, r.size.height * factor);
}

} // namespace platform

// --- points

enum class FloatingPointRoundingRule { toNearestOrAwayFromZero, toNearestOrEven, up, down, towardZero, awayFromZero };

inline platform::CGFloat rounded(platform::CGFloat value, FloatingPointRoundingRule rule)
{
    switch (rule) {
    case FloatingPointRoundingRule::toNearestOrAwayFromZero:
        return std::round(value);
    case FloatingPointRoundingRule::toNearestOrEven:
        return std::isfinite(value) ? value - std::remainder(value, 1.0) : value;
    case FloatingPointRoundingRule::up:
        return std::ceil(value);
    case FloatingPointRoundingRule::down:
        return std::floor(value);
    case FloatingPointRoundingRule::towardZero:
        return std::trunc(value);
    case FloatingPointRoundingRule::awayFromZero:
        return value < 0 ? std::floor(value) : std::ceil(value);
    }
    return value;
}

inline platform::CGPoint abs(platform::CGPoint p) { return {std::abs(p.x), std::abs(p.y)}; }

inline platform::CGPoint rounded(platform::CGPoint p, FloatingPointRoundingRule rule)
{
    return {rounded(p.x, rule), rounded(p.y, rule)};
}

inline platform::CGFloat distance(platform::CGPoint from, platform::CGPoint to) { return std::hypot(to.x - from.x, to.y - from.y); }

// The point as fractions of the rectangle (width and height taken as absolute values).
inline platform::CGPoint relative(platform::CGPoint p, const platform::CGRect& rect)
{
    return {(p.x - rect.minX()) / rect.width(), (p.y - rect.minY()) / rect.height()};
}

// The inverse of `relative`: fractions of the rectangle back to a point.
inline platform::CGPoint absolute(platform::CGPoint p, const platform::CGRect& rect)
{
    return {rect.minX() + p.x * rect.width(), rect.minY() + p.y * rect.height()};
}

// The point turned about a centre by an angle in radians, the platform's sense of rotation.
inline platform::CGPoint rotated(platform::CGPoint p, platform::CGPoint center, platform::CGFloat angle)
{
    platform::CGFloat dx = p.x - center.x, dy = p.y - center.y;
    platform::CGFloat c = std::cos(angle), s = std::sin(angle);
    return {center.x + dx * c - dy * s, center.y + dx * s + dy * c};
}

// --- sizes

enum class ScaleMode { fill, fit };

inline platform::CGSize half(platform::CGSize s) { return {s.width / 2, s.height / 2}; }
inline platform::CGFloat minSide(platform::CGSize s) { return std::min(s.width, s.height); }
inline platform::CGFloat maxSide(platform::CGSize s) { return std::max(s.width, s.height); }
inline platform::CGSize rounded(platform::CGSize s) { return {std::round(s.width), std::round(s.height)}; }
inline bool isDegenerate(platform::CGSize s) { return s.width < geometryEpsilon || s.height < geometryEpsilon; }

// width / height; none when either side is degenerate (callers then use 1).
inline std::optional<platform::CGFloat> aspectRatio(platform::CGSize s)
{
    if (isDegenerate(s))
        return std::nullopt;
    return s.width / s.height;
}

// The factor that fits the size inside the container: 1 when both sides are degenerate,
// 0 for a degenerate container, else the smaller of the two ratios.
inline platform::CGFloat aspectFitScale(platform::CGSize s, platform::CGSize container)
{
    if (s.width < geometryEpsilon && s.height < geometryEpsilon)
        return 1;
    if (container.width < geometryEpsilon || container.height < geometryEpsilon)
        return 0;
    platform::CGFloat horizontal = container.width / s.width, vertical = container.height / s.height;
    return vertical < horizontal ? vertical : horizontal;
}

inline platform::CGSize aspectFit(platform::CGSize s, platform::CGSize container) { return s * aspectFitScale(s, container); }

// The factor that makes the size cover the container: 1 when either side is degenerate,
// else the larger of the two ratios.
inline platform::CGFloat aspectFillScale(platform::CGSize s, platform::CGSize container)
{
    if (isDegenerate(s))
        return 1;
    platform::CGFloat horizontal = container.width / s.width, vertical = container.height / s.height;
    return horizontal > vertical ? horizontal : vertical;
}

inline platform::CGSize aspectFill(platform::CGSize s, platform::CGSize container) { return s * aspectFillScale(s, container); }

// How much a box of this size must grow to hold itself turned by the angle (radians),
// relative to its shorter side. A zero shorter side gives a non-finite factor.
inline platform::CGFloat rotationScale(platform::CGSize s, platform::CGFloat angle)
{
    platform::CGFloat shorter = minSide(s), longer = maxSide(s);
    return (std::abs(std::sin(angle)) * longer + std::abs(std::cos(angle)) * shorter) / shorter;
}

inline platform::CGSize scaled(platform::CGSize s, platform::CGFloat angle, ScaleMode mode)
{
    platform::CGFloat factor = rotationScale(s, angle);
    return mode == ScaleMode::fill ? s * factor : s / factor;
}

// --- lengths relative to a rectangle's shorter side (absolute sides)

inline platform::CGFloat shorterSide(const platform::CGRect& rect)
{
    return std::min(std::abs(rect.size.width), std::abs(rect.size.height));
}
inline platform::CGFloat absolute(platform::CGFloat value, const platform::CGRect& rect) { return value * shorterSide(rect); }
inline platform::CGFloat relative(platform::CGFloat value, const platform::CGRect& rect) { return value / shorterSide(rect); }

// --- rectangles

inline platform::CGRect makeRect(platform::CGSize size) { return {{0, 0}, size}; }
inline platform::CGRect makeRect(platform::CGPoint center, platform::CGSize size)
{
    return {{center.x - size.width / 2, center.y - size.height / 2}, size};
}
inline platform::CGPoint center(const platform::CGRect& r) { return {r.midX(), r.midY()}; }
inline platform::CGFloat minSide(const platform::CGRect& r) { return minSide(r.size); }
inline platform::CGFloat maxSide(const platform::CGRect& r) { return maxSide(r.size); }

// (minX, minY), (minX, maxY), (maxX, maxY), (maxX, minY).
inline std::array<platform::CGPoint, 4> corners(const platform::CGRect& r)
{
    return {{{r.minX(), r.minY()}, {r.minX(), r.maxY()}, {r.maxX(), r.maxY()}, {r.maxX(), r.minY()}}};
}

inline platform::CGFloat cornerDistance(const platform::CGRect& a, const platform::CGRect& b)
{
    auto ours = corners(a), theirs = corners(b);
    platform::CGFloat sum = 0;
    for (std::size_t i = 0; i < 4; ++i)
        sum += distance(ours[i], theirs[i]);
    return sum;
}

inline platform::CGRect offset(const platform::CGRect& r, platform::CGPoint by) { return r.offsetBy(by.x, by.y); }

// A size placed at the centre of a container (absolute sides).
inline platform::CGRect centeredRect(platform::CGSize size, const platform::CGRect& container)
{
    return {{(std::abs(container.size.width) - std::abs(size.width)) / 2 + container.origin.x,
                (std::abs(container.size.height) - std::abs(size.height)) / 2 + container.origin.y},
        size};
}

// The rectangle's stored size at the centre of the container.
inline platform::CGRect centered(const platform::CGRect& r, const platform::CGRect& container)
{
    return centeredRect(r.size, container);
}

// Where this content lands when its size is fitted into the container and centred; the
// content's origin plays no part.
inline platform::CGRect aspectFitRect(const platform::CGRect& content, const platform::CGRect& container)
{
    return centeredRect(aspectFit(content.size, container.size), container);
}

// Where this content lands when its size covers the container and is centred.
inline platform::CGRect aspectFillRect(const platform::CGRect& content, const platform::CGRect& container)
{
    return centeredRect(aspectFill(content.size, container.size), container);
}

// The scale between the sizes followed by the offset between the centres: applied about
// this rectangle's centre, as a view's transform is, it carries this rectangle onto the
// target. The identity when either rectangle has a degenerate side.
inline platform::CGAffineTransform transform(const platform::CGRect& from, const platform::CGRect& to)
{
    if (isDegenerate(from.size) || isDegenerate(to.size))
        return platform::CGAffineTransform::identity();
    return {to.size.width / from.size.width, 0, 0, to.size.height / from.size.height, to.midX() - from.midX(),
        to.midY() - from.midY()};
}

// --- transforms

// (x scale, y scale) = (sqrt(a² + c²), sqrt(b² + d²)).
inline std::pair<platform::CGFloat, platform::CGFloat> scale(const platform::CGAffineTransform& t)
{
    return {std::sqrt(t.a * t.a + t.c * t.c), std::sqrt(t.b * t.b + t.d * t.d)};
}

inline platform::CGFloat rotationAngle(const platform::CGAffineTransform& t) { return std::atan2(t.b, t.a); }

// This transform followed by a translation.
inline platform::CGAffineTransform appendingTranslation(const platform::CGAffineTransform& t, platform::CGFloat x, platform::CGFloat y)
{
    return t.concatenating(platform::CGAffineTransform::makeTranslation(x, y));
}

// The same linear part with the translation set to (x, y).
inline platform::CGAffineTransform withTranslation(const platform::CGAffineTransform& t, platform::CGFloat x, platform::CGFloat y)
{
    return appendingTranslation(t, x - t.tx, y - t.ty);
}

// --- hashing: two components as bit patterns (−0 as 0), then a marker, as a hasher is fed

inline void hashInto(Hasher& hasher, platform::CGFloat first, platform::CGFloat second)
{
    hasher.combine(std::bit_cast<std::uint64_t>(first == 0 ? 0.0 : first));
    hasher.combine(std::bit_cast<std::uint64_t>(second == 0 ? 0.0 : second));
    hasher.combine(105943);
}
inline void hashInto(Hasher& hasher, platform::CGPoint p) { hashInto(hasher, p.x, p.y); }
inline void hashInto(Hasher& hasher, platform::CGSize s) { hashInto(hasher, s.width, s.height); }
inline void hashInto(Hasher& hasher, const platform::CGRect& r)
{
    hashInto(hasher, r.origin);
    hashInto(hasher, r.size);
}

template <class T>
    requires requires(Hasher& h, const T& v) { hashInto(h, v); }
std::size_t geometryHash(const T& value)
{
    Hasher hasher;
    hashInto(hasher, value);
    return hasher.finalize();
}

template <>
struct std::hash<platform::CGPoint> {
    std::size_t operator()(const platform::CGPoint& p) const { return geometryHash(p); }
};
template <>
struct std::hash<platform::CGSize> {
    std::size_t operator()(const platform::CGSize& s) const { return geometryHash(s); }
};
template <>
struct std::hash<platform::CGRect> {
    std::size_t operator()(const platform::CGRect& r) const { return geometryHash(r); }
};
