#include "Sources/Common/Model/Sketch/Shape.hpp"

#include "UtilsCore/Sources/Extensions/CoreGraphics/CGGeometry+Extensions.hpp"
#include "UtilsCore/Sources/Extensions/CoreGraphics/Line.hpp"

using namespace platform;

namespace {
// Successive slopes closer than this count as one straight line.
constexpr CGFloat straightnessTolerance = 0.01;
}

const Shape& Shape::empty()
{
    static const Shape shape;
    return shape;
}

CGPath Shape::path() const
{
    CGPath path;
    if (points.empty())
        return path;
    path.move(points[0]);
    path.addLine(points[0]);
    if (points.size() <= 2) {
        for (CGPoint point : points)
            path.addLine(point);
        return path;
    }
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        CGPoint midpoint = points[i] + (points[i + 1] - points[i]) * 0.5;
        if (i == 0) {
            path.addQuadCurve(midpoint, points[0]);
            continue;
        }
        Line incoming = Line::through(points[i - 1], points[i]);
        Line outgoing = Line::through(points[i], points[i + 1]);
        if (incoming.isParallel(outgoing, straightnessTolerance))
            path.addLine(midpoint);
        else
            path.addQuadCurve(midpoint, points[i]);
    }
    path.addLine(points.back());
    return path;
}
