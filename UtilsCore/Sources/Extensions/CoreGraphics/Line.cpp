#include "UtilsCore/Sources/Extensions/CoreGraphics/Line.hpp"

#include "UtilsCore/Sources/Extensions/CoreGraphics/CGGeometry+Extensions.hpp"

#include <cmath>

using namespace platform;

Line Line::through(CGPoint a, CGPoint b)
{
    if (a.x - b.x == 0)
        return vertical(a.x);
    CGFloat slope = (a.y - b.y) / (a.x - b.x);
    return sloped(slope, a.y - slope * a.x);
}

bool Line::isHorizontal() const { return kind_ == Kind::sloped && std::abs(slope_) < geometryEpsilon; }

std::optional<CGPoint> Line::pointAtX(CGFloat x) const
{
    if (kind_ == Kind::vertical)
        return std::nullopt;
    return CGPoint {x, slope_ * x + intercept_};
}

std::optional<CGPoint> Line::pointAtY(CGFloat y) const
{
    if (kind_ == Kind::vertical)
        return CGPoint {x_, y};
    if (isHorizontal())
        return std::nullopt;
    return CGPoint {(y - intercept_) / slope_, y};
}

bool Line::contains(CGPoint point) const
{
    if (kind_ == Kind::vertical)
        return point.x == x_;
    return distance(point, {point.x, slope_ * point.x + intercept_}) <= geometryEpsilon;
}

bool Line::isParallel(const Line& other, CGFloat tolerance) const
{
    if (kind_ == Kind::vertical || other.kind_ == Kind::vertical)
        return kind_ == other.kind_;
    return std::abs(slope_ - other.slope_) < tolerance;
}

std::optional<CGPoint> Line::intersection(const Line& other) const
{
    if (kind_ == Kind::vertical && other.kind_ == Kind::vertical)
        return std::nullopt;
    if (kind_ == Kind::sloped && other.kind_ == Kind::vertical)
        return CGPoint {other.x_, slope_ * other.x_ + intercept_};
    if (kind_ == Kind::vertical)
        return CGPoint {x_, other.slope_ * x_ + other.intercept_};
    if (std::abs(slope_ - other.slope_) < geometryEpsilon)
        return std::nullopt;
    CGFloat x = (other.intercept_ - intercept_) / (slope_ - other.slope_);
    return CGPoint {x, slope_ * x + intercept_};
}
