#pragma once

#include "UtilsCore/Sources/Extensions/CoreGraphics/CGGeometry+Extensions.hpp"
#include "UtilsCore/Sources/Extensions/CoreGraphics/Line.hpp"
#include "UtilsCore/Sources/Extensions/CoreGraphics/PathCommand.hpp"

#include <optional>
#include <vector>

// The piece of a line between two points `a` and `b`. A plain value.
struct LineSegment {
    platform::CGPoint a;
    platform::CGPoint b;

    platform::CGFloat length() const { return std::hypot(a.x - b.x, a.y - b.y); }
    Line line() const { return Line::through(a, b); }
    // The distance from the point to the nearest point of the segment.
    platform::CGFloat distance(platform::CGPoint point) const;
    // On the segment's line (as Line::contains) and within the segment's bounding box.
    bool contains(platform::CGPoint point) const;
    // Where the two segments cross or touch, ends included; none for segments that miss
    // each other and for parallel ones (collinear segments never intersect, even when they
    // overlap). The test works on the segments' own parameters with a tolerance relative to
    // their lengths, so rounding in the crossing point does not hide real crossings.
    std::optional<platform::CGPoint> intersection(const LineSegment& other) const;

    // The straight segments of a command list: each line from the current point, and each
    // close back to the subpath's start. Curves give no segment but move the current point to
    // their end point; polygonise a path first to get segments along its curves.
    static std::vector<LineSegment> segments(const std::vector<PathCommand>& commands);

    friend constexpr bool operator==(const LineSegment&, const LineSegment&) = default;
};

// The straight segments of a path's commands.
std::vector<LineSegment> lineSegments(const platform::CGPath& path);

template <>
struct std::hash<LineSegment> {
    std::size_t operator()(const LineSegment& segment) const
    {
        Hasher hasher;
        hashInto(hasher, segment.a);
        hashInto(hasher, segment.b);
        return hasher.finalize();
    }
};
