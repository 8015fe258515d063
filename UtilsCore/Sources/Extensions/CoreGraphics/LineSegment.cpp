#include "UtilsCore/Sources/Extensions/CoreGraphics/LineSegment.hpp"

#include "UtilsCore/Sources/Extensions/CoreGraphics/CGPath+Extensions.hpp"

#include <algorithm>
#include <cmath>

using namespace platform;

namespace {

CGFloat cross(CGPoint u, CGPoint v) { return u.x * v.y - u.y * v.x; }

// Parameters this far outside [0, 1] still count as on the segment: rounding in the
// division below, not geometry.
constexpr CGFloat parameterTolerance = 1e-9;

} // namespace

CGFloat LineSegment::distance(CGPoint point) const
{
    CGFloat length = std::hypot(a.x - b.x, a.y - b.y);
    if (length == 0)
        return ::distance(point, a);
    CGFloat t = ((point.x - a.x) * (b.x - a.x) + (point.y - a.y) * (b.y - a.y)) / (length * length);
    if (t < 0)
        return ::distance(point, a);
    if (t > 1)
        return ::distance(point, b);
    return ::distance(point, a + (b - a) * t);
}

bool LineSegment::contains(CGPoint point) const
{
    return line().contains(point) && point.x >= std::min(a.x, b.x) && point.x <= std::max(a.x, b.x)
        && point.y >= std::min(a.y, b.y) && point.y <= std::max(a.y, b.y);
}

std::optional<CGPoint> LineSegment::intersection(const LineSegment& other) const
{
    CGPoint d1 = b - a, d2 = other.b - other.a;
    CGFloat denominator = cross(d1, d2);
    CGFloat scale = std::hypot(d1.x, d1.y) * std::hypot(d2.x, d2.y);
    // Parallel (collinear included) or degenerate: no single crossing point.
    if (!(std::abs(denominator) > geometryEpsilon * scale) || scale == 0)
        return std::nullopt;
    CGPoint offset = other.a - a;
    CGFloat t = cross(offset, d2) / denominator; // along this segment
    CGFloat u = cross(offset, d1) / denominator; // along the other
    if (t < -parameterTolerance || t > 1 + parameterTolerance || u < -parameterTolerance || u > 1 + parameterTolerance)
        return std::nullopt;
    return a + d1 * std::clamp(t, CGFloat(0), CGFloat(1));
}

std::vector<LineSegment> LineSegment::segments(const std::vector<PathCommand>& commands)
{
    std::vector<LineSegment> result;
    std::optional<CGPoint> start, current;
    for (const PathCommand& command : commands) {
        switch (command.base()) {
        case PathCommand::Base::move:
            start = current = command.to();
            break;
        case PathCommand::Base::line:
            if (current) {
                result.push_back({*current, command.to()});
                current = command.to();
            }
            break;
        case PathCommand::Base::quadCurve:
        case PathCommand::Base::curve:
            current = command.to();
            break;
        case PathCommand::Base::close:
            if (start && current)
                result.push_back({*current, *start});
            break;
        }
    }
    return result;
}

std::vector<LineSegment> lineSegments(const CGPath& path) { return LineSegment::segments(commands(path)); }
