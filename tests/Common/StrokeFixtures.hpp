#pragma once

#include "platform/graphics/CGPath.hpp"

#include <vector>

// A stroke through the points, as straight segments: the shape of a quick drawing in tests.
inline platform::CGPath polyline(std::vector<platform::CGPoint> points)
{
    platform::CGPath path;
    path.addLines(points);
    return path;
}
