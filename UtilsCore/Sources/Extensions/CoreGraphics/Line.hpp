#pragma once

#include "UtilsCore/Sources/Extensions/Foundation/Hasher.hpp"
#include "platform/graphics/CGPoint.hpp"

#include <functional>
#include <optional>

// An infinite straight line: vertical at an x, or y = slope · x + intercept. A plain value.
class Line {
public:
    enum class Kind { vertical, sloped };

    // --- creation
    static Line vertical(platform::CGFloat x) { return Line(Kind::vertical, x, 0, 0); }
    static Line sloped(platform::CGFloat slope, platform::CGFloat intercept) { return Line(Kind::sloped, 0, slope, intercept); }
    // The line through two points: vertical when their x coordinates are exactly equal
    // (two equal points included).
    static Line through(platform::CGPoint a, platform::CGPoint b);

    // --- reading
    Kind kind() const { return kind_; }
    platform::CGFloat x() const { return x_; }
    platform::CGFloat slope() const { return slope_; }
    platform::CGFloat intercept() const { return intercept_; }

    // --- queries
    // A sloped line whose slope is below the machine epsilon in magnitude.
    bool isHorizontal() const;
    std::optional<platform::CGPoint> pointAtX(platform::CGFloat x) const;
    std::optional<platform::CGPoint> pointAtY(platform::CGFloat y) const;
    // Exact for a vertical line; within the machine epsilon (inclusive) for a sloped one.
    bool contains(platform::CGPoint point) const;
    // Two vertical lines always; a vertical and a sloped one never; two sloped ones when
    // their slopes differ by less than the tolerance.
    bool isParallel(const Line& other, platform::CGFloat tolerance) const;
    // The crossing point; none for two vertical lines or slopes closer than the epsilon.
    std::optional<platform::CGPoint> intersection(const Line& other) const;

    friend bool operator==(const Line& a, const Line& b)
    {
        return a.kind_ == b.kind_
            && (a.kind_ == Kind::vertical ? a.x_ == b.x_ : (a.slope_ == b.slope_ && a.intercept_ == b.intercept_));
    }

private:
    Line(Kind kind, platform::CGFloat x, platform::CGFloat slope, platform::CGFloat intercept)
        : kind_(kind)
        , x_(x)
        , slope_(slope)
        , intercept_(intercept)
    {
    }

    Kind kind_;
    platform::CGFloat x_;
    platform::CGFloat slope_;
    platform::CGFloat intercept_;
};

template <>
struct std::hash<Line> {
    std::size_t operator()(const Line& line) const
    {
        Hasher hasher;
        if (line.kind() == Line::Kind::vertical) {
            hasher.combine(0);
            hasher.combine(line.x());
        } else {
            hasher.combine(1);
            hasher.combine(line.slope());
            hasher.combine(line.intercept());
        }
        return hasher.finalize();
    }
};
