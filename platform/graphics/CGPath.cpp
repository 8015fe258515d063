#include "platform/graphics/CGPath.hpp"

#include "platform/graphics/CGPathBounds.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

CGFloat quadAt(CGFloat p0, CGFloat p1, CGFloat p2, CGFloat t)
{
    CGFloat u = 1 - t;
    return u * u * p0 + 2 * u * t * p1 + t * t * p2;
}

CGFloat cubicAt(CGFloat p0, CGFloat p1, CGFloat p2, CGFloat p3, CGFloat t)
{
    CGFloat u = 1 - t;
    return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
}

// Parameters in (0, 1) where one coordinate of a cubic has a zero derivative.
std::vector<CGFloat> cubicExtrema(CGFloat p0, CGFloat p1, CGFloat p2, CGFloat p3)
{
    // Derivative / 3: a t² + b t + c.
    CGFloat a = -p0 + 3 * p1 - 3 * p2 + p3;
    CGFloat b = 2 * (p0 - 2 * p1 + p2);
    CGFloat c = p1 - p0;
    std::vector<CGFloat> roots;
    if (std::abs(a) < 1e-12) {
        if (b != 0)
            roots.push_back(-c / b);
    } else {
        CGFloat disc = b * b - 4 * a * c;
        if (disc >= 0) {
            CGFloat root = std::sqrt(disc);
            roots.push_back((-b + root) / (2 * a));
            roots.push_back((-b - root) / (2 * a));
        }
    }
    std::erase_if(roots, [](CGFloat t) { return !(t > 0 && t < 1); });
    return roots;
}

} // namespace

int CGPathElement::pointCount() const
{
    switch (type) {
    case CGPathElementType::moveToPoint:
    case CGPathElementType::addLineToPoint:
        return 1;
    case CGPathElementType::addQuadCurveToPoint:
        return 2;
    case CGPathElementType::addCurveToPoint:
        return 3;
    case CGPathElementType::closeSubpath:
        return 0;
    }
    return 0;
}

std::optional<CGPoint> CGPathElement::endPoint() const
{
    int count = pointCount();
    if (count == 0)
        return std::nullopt;
    return points[count - 1];
}

CGPath CGPath::rect(const CGRect& rect)
{
    CGPath path;
    path.addRect(rect);
    return path;
}

CGPath CGPath::ellipse(const CGRect& rect)
{
    CGPath path;
    path.addEllipse(rect);
    return path;
}

void CGPath::append(CGPathElementType type, std::array<CGPoint, 3> points)
{
    elements_.push_back({type, points});
}

void CGPath::move(CGPoint to)
{
    append(CGPathElementType::moveToPoint, {to});
    currentPoint_ = to;
    subpathStart_ = to;
}

void CGPath::addLine(CGPoint to)
{
    if (!currentPoint_)
        return;
    append(CGPathElementType::addLineToPoint, {to});
    currentPoint_ = to;
}

void CGPath::addQuadCurve(CGPoint to, CGPoint control)
{
    if (!currentPoint_)
        return;
    append(CGPathElementType::addQuadCurveToPoint, {control, to});
    currentPoint_ = to;
}

void CGPath::addCurve(CGPoint to, CGPoint control1, CGPoint control2)
{
    if (!currentPoint_)
        return;
    append(CGPathElementType::addCurveToPoint, {control1, control2, to});
    currentPoint_ = to;
}

void CGPath::closeSubpath()
{
    if (!currentPoint_)
        return;
    append(CGPathElementType::closeSubpath, {});
    currentPoint_ = subpathStart_;
}

void CGPath::addLines(const std::vector<CGPoint>& points)
{
    if (points.empty())
        return;
    move(points.front());
    for (std::size_t i = 1; i < points.size(); ++i)
        addLine(points[i]);
}

void CGPath::addRect(const CGRect& rect)
{
    CGRect r = rect.standardized();
    if (r.isNull())
        return;
    move({r.minX(), r.minY()});
    addLine({r.maxX(), r.minY()});
    addLine({r.maxX(), r.maxY()});
    addLine({r.minX(), r.maxY()});
    closeSubpath();
}

void CGPath::addEllipse(const CGRect& rect)
{
    addRoundedRect(rect, rect.width() / 2, rect.height() / 2);
}

void CGPath::addRoundedRect(const CGRect& rect, CGFloat cornerWidth, CGFloat cornerHeight)
{
    CGSize radius {cornerWidth, cornerHeight};
    addRoundedRect(rect, CornerRadii {radius, radius, radius, radius});
}

void CGPath::addRoundedRect(const CGRect& rect, const CornerRadii& radii)
{
    CGRect r = rect.standardized();
    if (r.isNull())
        return;
    auto clamp = [&](CGSize radius) {
        CGSize clamped {std::clamp(radius.width, CGFloat(0), r.width() / 2), std::clamp(radius.height, CGFloat(0), r.height() / 2)};
        return (clamped.width == 0 || clamped.height == 0) ? CGSize {} : clamped;
    };
    CGSize a = clamp(radii.minXMinY), b = clamp(radii.maxXMinY), c = clamp(radii.maxXMaxY), d = clamp(radii.minXMaxY);
    // Each corner a cubic approximation of a quarter ellipse, control points k of the way in.
    constexpr CGFloat k = 0.5522847498307936;
    CGFloat x0 = r.minX(), y0 = r.minY(), x1 = r.maxX(), y1 = r.maxY();
    move({x0 + a.width, y0});
    addLine({x1 - b.width, y0});
    if (b.width > 0)
        addCurve({x1, y0 + b.height}, {x1 - b.width * (1 - k), y0}, {x1, y0 + b.height * (1 - k)});
    addLine({x1, y1 - c.height});
    if (c.width > 0)
        addCurve({x1 - c.width, y1}, {x1, y1 - c.height * (1 - k)}, {x1 - c.width * (1 - k), y1});
    addLine({x0 + d.width, y1});
    if (d.width > 0)
        addCurve({x0, y1 - d.height}, {x0 + d.width * (1 - k), y1}, {x0, y1 - d.height * (1 - k)});
    addLine({x0, y0 + a.height});
    if (a.width > 0)
        addCurve({x0 + a.width, y0}, {x0, y0 + a.height * (1 - k)}, {x0 + a.width * (1 - k), y0});
    closeSubpath();
}

void CGPath::addPath(const CGPath& path, const CGAffineTransform& transform)
{
    // Grown geometrically: a path built by joining many others stays linear in its size.
    std::size_t needed = elements_.size() + path.elements_.size();
    if (needed > elements_.capacity())
        elements_.reserve(std::max(needed, 2 * elements_.capacity()));
    for (const CGPathElement& element : path.elements_) {
        auto p = element.points;
        for (auto& point : p)
            point = transform.apply(point);
        switch (element.type) {
        case CGPathElementType::moveToPoint:
            move(p[0]);
            break;
        case CGPathElementType::addLineToPoint:
            addLine(p[0]);
            break;
        case CGPathElementType::addQuadCurveToPoint:
            addQuadCurve(p[1], p[0]);
            break;
        case CGPathElementType::addCurveToPoint:
            addCurve(p[2], p[0], p[1]);
            break;
        case CGPathElementType::closeSubpath:
            closeSubpath();
            break;
        }
    }
}

void CGPath::apply(const std::function<void(const CGPathElement&)>& function) const
{
    for (const CGPathElement& element : elements_)
        function(element);
}

CGPathBounds CGPathBounds::of(const CGPath& path)
{
    CGPathBounds bounds;
    CGPoint current {}, start {};
    for (const CGPathElement& element : path.elements()) {
        const auto& p = element.points;
        switch (element.type) {
        case CGPathElementType::moveToPoint:
            start = p[0];
            [[fallthrough]];
        case CGPathElementType::addLineToPoint:
            bounds.add(p[0]);
            current = p[0];
            break;
        case CGPathElementType::addQuadCurveToPoint: {
            bounds.add(p[1]);
            // A quadratic's derivative vanishes at t = (p0 − c) / (p0 − 2c + p2).
            for (int axis = 0; axis < 2; ++axis) {
                CGFloat a0 = axis ? current.y : current.x, a1 = axis ? p[0].y : p[0].x, a2 = axis ? p[1].y : p[1].x;
                CGFloat denominator = a0 - 2 * a1 + a2;
                if (denominator == 0)
                    continue;
                CGFloat t = (a0 - a1) / denominator;
                if (t > 0 && t < 1)
                    bounds.add({quadAt(current.x, p[0].x, p[1].x, t), quadAt(current.y, p[0].y, p[1].y, t)});
            }
            current = p[1];
            break;
        }
        case CGPathElementType::addCurveToPoint: {
            bounds.add(p[2]);
            auto tx = cubicExtrema(current.x, p[0].x, p[1].x, p[2].x);
            auto ty = cubicExtrema(current.y, p[0].y, p[1].y, p[2].y);
            tx.insert(tx.end(), ty.begin(), ty.end());
            for (CGFloat t : tx)
                bounds.add({cubicAt(current.x, p[0].x, p[1].x, p[2].x, t), cubicAt(current.y, p[0].y, p[1].y, p[2].y, t)});
            current = p[2];
            break;
        }
        case CGPathElementType::closeSubpath:
            current = start; // already counted
            break;
        }
    }
    return bounds;
}

CGRect CGPath::boundingBox() const { return CGPathBounds::of(*this).rect(); }

void CGPathBounds::add(CGPoint p)
{
    minX = std::min(minX, p.x);
    minY = std::min(minY, p.y);
    maxX = std::max(maxX, p.x);
    maxY = std::max(maxY, p.y);
}

void CGPathBounds::unite(const CGPathBounds& other)
{
    minX = std::min(minX, other.minX);
    minY = std::min(minY, other.minY);
    maxX = std::max(maxX, other.maxX);
    maxY = std::max(maxY, other.maxY);
}

CGRect CGPathBounds::rect() const
{
    if (minX > maxX)
        return CGRect::null();
    return CGRect::fromXYWH(minX, minY, maxX - minX, maxY - minY);
}

CGRect CGPath::controlPointBoundingBox() const
{
    CGPathBounds bounds;
    for (const CGPathElement& element : elements_)
        for (int i = 0; i < element.pointCount(); ++i)
            bounds.add(element.points[i]);
    return bounds.rect();
}

CGPath CGPath::transformed(const CGAffineTransform& transform) const
{
    CGPath copy;
    copy.addPath(*this, transform);
    return copy;
}

} // namespace platform
