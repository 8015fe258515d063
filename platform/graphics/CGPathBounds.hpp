#pragma once

#include "platform/graphics/CGPath.hpp"

#include <limits>

namespace platform {

// The extreme coordinates of points on paths, gathered point by point. The extremes of
// several paths together are exactly those of the paths joined, so a caller that keeps them
// for a growing path never needs to walk it again; `rect()` is then what the joined path's
// boundingBox() would give. A plain value.
struct CGPathBounds {
    static constexpr CGFloat none = std::numeric_limits<CGFloat>::infinity();
    CGFloat minX = none, minY = none, maxX = -none, maxY = -none;

    // The extremes of every point on the path: end points and the extreme points of curves,
    // control points excluded.
    static CGPathBounds of(const CGPath& path);

    void add(CGPoint point);
    void unite(const CGPathBounds& other);
    // The null rectangle when nothing was added.
    CGRect rect() const;
};

} // namespace platform
