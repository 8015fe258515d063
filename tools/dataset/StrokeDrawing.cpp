/*
 * Finds a drawing's bounds in one pass, starting from an inside-out infinite box so that the first
 * point sets all four sides.
 */
#include "tools/dataset/StrokeDrawing.hpp"

#include <algorithm>
#include <limits>

platform::CGRect boundingBox(const Strokes& strokes)
{
    constexpr platform::CGFloat infinity = std::numeric_limits<platform::CGFloat>::infinity();
    platform::CGFloat minX = infinity, minY = infinity, maxX = -infinity, maxY = -infinity;
    for (const auto& stroke : strokes)
        for (platform::CGPoint point : stroke) {
            minX = std::min(minX, point.x);
            minY = std::min(minY, point.y);
            maxX = std::max(maxX, point.x);
            maxY = std::max(maxY, point.y);
        }
    // Without points the box is still inside out, and subtracting would give an infinite size.
    if (minX > maxX)
        return platform::CGRect::fromXYWH(0, 0, 0, 0);
    return platform::CGRect::fromXYWH(minX, minY, maxX - minX, maxY - minY);
}
