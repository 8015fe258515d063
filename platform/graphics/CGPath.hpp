#pragma once

#include "platform/graphics/CGAffineTransform.hpp"

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace platform {

enum class CGPathElementType { moveToPoint, addLineToPoint, addQuadCurveToPoint, addCurveToPoint, closeSubpath };

// One element of a path. `points` holds, in the platform's order, the end point for a
// move or a line; the control point then the end point for a quadratic curve; both
// control points then the end point for a cubic curve; nothing for a close. Unused slots
// are zero.
struct CGPathElement {
    CGPathElementType type = CGPathElementType::moveToPoint;
    std::array<CGPoint, 3> points {};

    // How many of `points` the element uses.
    int pointCount() const;
    // The point where the element leaves the pen (its last point); none for a close.
    std::optional<CGPoint> endPoint() const;

    friend bool operator==(const CGPathElement&, const CGPathElement&) = default;
};

enum class CGPathFillRule { winding, evenOdd };

// A path: subpaths of lines and Bézier curves, built element by element. A plain value
// (copy it to keep a snapshot); the platform's mutable and immutable paths are both this
// type. Elements that need a current point (lines, curves, a close) are ignored while the
// path has none, as on the platform.
class CGPath {
public:
    // --- creation
    CGPath() = default;
    static CGPath rect(const CGRect& rect);
    static CGPath ellipse(const CGRect& rect);

    // --- building
    void move(CGPoint to);
    void addLine(CGPoint to);
    void addQuadCurve(CGPoint to, CGPoint control);
    void addCurve(CGPoint to, CGPoint control1, CGPoint control2);
    void closeSubpath();
    void addLines(const std::vector<CGPoint>& points); // a move to the first, lines to the rest
    void addRect(const CGRect& rect);                  // a closed subpath: min corner, then +x first
    void addEllipse(const CGRect& rect);               // four cubic arcs, closed
    // A rectangle whose corners are quarter ellipses of the given radii (clamped to half
    // the sides); zero radii give a plain rectangle.
    void addRoundedRect(const CGRect& rect, CGFloat cornerWidth, CGFloat cornerHeight);
    // The same with a radius for each corner, named by its coordinates; a corner with a
    // zero radius stays square.
    struct CornerRadii {
        CGSize minXMinY, maxXMinY, maxXMaxY, minXMaxY;
    };
    void addRoundedRect(const CGRect& rect, const CornerRadii& radii);
    void addPath(const CGPath& path, const CGAffineTransform& transform = CGAffineTransform::identity());

    // --- reading
    bool isEmpty() const { return elements_.empty(); }
    const std::vector<CGPathElement>& elements() const { return elements_; }
    // Calls the function with every element in order, synchronously.
    void apply(const std::function<void(const CGPathElement&)>& function) const;
    // The pen's position: the last element's end point (the subpath's start after a close).
    std::optional<CGPoint> currentPoint() const { return currentPoint_; }

    // --- geometry
    // The smallest rectangle holding every point on the path: end points and the extreme
    // points of curves, control points and line width excluded. The null rectangle for an
    // empty path.
    CGRect boundingBox() const;
    // The smallest rectangle holding every stored point, control points included.
    CGRect controlPointBoundingBox() const;
    // A copy with every point mapped by the transform.
    [[nodiscard]] CGPath transformed(const CGAffineTransform& transform) const;

    friend bool operator==(const CGPath&, const CGPath&) = default;

private:
    void append(CGPathElementType type, std::array<CGPoint, 3> points);

    std::vector<CGPathElement> elements_;
    std::optional<CGPoint> currentPoint_;
    std::optional<CGPoint> subpathStart_;
};

using CGMutablePath = CGPath;

} // namespace platform
