#pragma once

#include "platform/graphics/CGPoint.hpp"
#include "platform/graphics/CGSize.hpp"
#include "platform/graphics/UIEdgeInsets.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

// A rectangle as an origin and a size, with the platform's semantics:
// - The size may be negative; the accessors (minX, width(), ...) read the standardised
//   rectangle, whose size is positive. `size` itself keeps what was stored.
// - The null rectangle (origin at +infinity, size zero) stands for "no rectangle": it is
//   what the intersection of disjoint rectangles and the bounding box of an empty path
//   give, and it adds nothing to a union.
// - A rectangle with a zero side is empty but not null; it still has a position.
struct CGRect {
    CGPoint origin;
    CGSize size;

    // --- creation
    static constexpr CGRect zero() { return {}; }
    static constexpr CGRect null()
    {
        constexpr CGFloat inf = std::numeric_limits<CGFloat>::infinity();
        return {{inf, inf}, {0, 0}};
    }
    static constexpr CGRect fromXYWH(CGFloat x, CGFloat y, CGFloat width, CGFloat height)
    {
        return {{x, y}, {width, height}};
    }

    // --- state
    bool isNull() const { return std::isinf(origin.x) || std::isinf(origin.y); }
    // Null, or a side of zero.
    bool isEmpty() const { return isNull() || size.width == 0 || size.height == 0; }

    // --- geometry (of the standardised rectangle)
    CGFloat width() const { return isNull() ? 0 : std::abs(size.width); }
    CGFloat height() const { return isNull() ? 0 : std::abs(size.height); }
    CGFloat minX() const { return isNull() ? origin.x : std::min(origin.x, origin.x + size.width); }
    CGFloat minY() const { return isNull() ? origin.y : std::min(origin.y, origin.y + size.height); }
    CGFloat maxX() const { return isNull() ? origin.x : std::max(origin.x, origin.x + size.width); }
    CGFloat maxY() const { return isNull() ? origin.y : std::max(origin.y, origin.y + size.height); }
    CGFloat midX() const { return isNull() ? origin.x : minX() + width() / 2; }
    CGFloat midY() const { return isNull() ? origin.y : minY() + height() / 2; }

    // The same rectangle with a positive size; the null rectangle stays null.
    [[nodiscard]] CGRect standardized() const
    {
        if (isNull())
            return null();
        return fromXYWH(minX(), minY(), width(), height());
    }

    // --- combination
    // The smallest rectangle holding both; a null operand adds nothing.
    [[nodiscard]] CGRect united(const CGRect& other) const
    {
        if (isNull())
            return other.standardized();
        if (other.isNull())
            return standardized();
        CGFloat x0 = std::min(minX(), other.minX());
        CGFloat y0 = std::min(minY(), other.minY());
        CGFloat x1 = std::max(maxX(), other.maxX());
        CGFloat y1 = std::max(maxY(), other.maxY());
        return fromXYWH(x0, y0, x1 - x0, y1 - y0);
    }

    // The common part; rectangles that only touch give an empty rectangle on the shared
    // edge, disjoint ones the null rectangle.
    [[nodiscard]] CGRect intersection(const CGRect& other) const
    {
        if (isNull() || other.isNull())
            return null();
        CGFloat x0 = std::max(minX(), other.minX());
        CGFloat y0 = std::max(minY(), other.minY());
        CGFloat x1 = std::min(maxX(), other.maxX());
        CGFloat y1 = std::min(maxY(), other.maxY());
        if (x1 < x0 || y1 < y0)
            return null();
        return fromXYWH(x0, y0, x1 - x0, y1 - y0);
    }

    bool intersects(const CGRect& other) const { return !intersection(other).isNull(); }

    // A point on the minimum edges is inside, one on the maximum edges is not (so that
    // tiles of a grid do not share points). An empty rectangle holds no point.
    bool contains(const CGPoint& point) const
    {
        if (isEmpty())
            return false;
        return point.x >= minX() && point.x < maxX() && point.y >= minY() && point.y < maxY();
    }

    // Whether the other rectangle lies inside this one; touching edges count as inside.
    // Nothing contains the null rectangle and the null rectangle contains nothing.
    bool contains(const CGRect& other) const
    {
        if (isNull() || other.isNull())
            return false;
        return other.minX() >= minX() && other.maxX() <= maxX() && other.minY() >= minY()
            && other.maxY() <= maxY();
    }

    // --- derived rectangles
    [[nodiscard]] CGRect offsetBy(CGFloat dx, CGFloat dy) const
    {
        if (isNull())
            return *this;
        return fromXYWH(origin.x + dx, origin.y + dy, size.width, size.height);
    }

    // Moves every edge inwards by dx and dy (outwards when negative); a rectangle that
    // would turn inside out becomes null.
    [[nodiscard]] CGRect insetBy(CGFloat dx, CGFloat dy) const
    {
        if (isNull())
            return *this;
        CGRect r = standardized();
        r.origin.x += dx;
        r.origin.y += dy;
        r.size.width -= 2 * dx;
        r.size.height -= 2 * dy;
        return (r.size.width < 0 || r.size.height < 0) ? null() : r;
    }

    // The rectangle less the insets (x + left, y + top, width − left − right, height −
    // top − bottom), computed on the stored values.
    [[nodiscard]] CGRect inset(const UIEdgeInsets& insets) const
    {
        return fromXYWH(origin.x + insets.left, origin.y + insets.top, size.width - (insets.left + insets.right),
            size.height - (insets.top + insets.bottom));
    }

    // The smallest rectangle of whole numbers holding this one.
    [[nodiscard]] CGRect integral() const
    {
        if (isNull())
            return *this;
        CGFloat x0 = std::floor(minX()), y0 = std::floor(minY());
        return fromXYWH(x0, y0, std::ceil(maxX()) - x0, std::ceil(maxY()) - y0);
    }

    friend constexpr bool operator==(const CGRect&, const CGRect&) = default;
};

} // namespace platform
