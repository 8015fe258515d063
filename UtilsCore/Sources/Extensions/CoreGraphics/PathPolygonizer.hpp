#pragma once

#include "platform/graphics/CGPath.hpp"

#include <source_location>
#include <variant>
#include <vector>

// Replaces the curves of a path by runs of straight lines: each curve becomes `capacity`
// lines through points sampled at equal parameter steps. Stateless apart from its accuracy;
// safe from any thread.
class PathPolygonizer {
public:
    class Accuracy {
    public:
        static Accuracy custom(int capacity) { return Accuracy(capacity); }
        static Accuracy low() { return Accuracy(3); }
        static Accuracy medium() { return Accuracy(10); }
        static Accuracy high() { return Accuracy(20); }
        // The number of lines that replace one curve. A negative custom capacity is
        // reported ("negative polygonizer capacity") and counts as 0.
        int capacity(std::source_location location = std::source_location::current()) const;
        friend bool operator==(const Accuracy&, const Accuracy&) = default;

    private:
        explicit Accuracy(int capacity)
            : capacity_(capacity)
        {
        }
        int capacity_;
    };

    explicit PathPolygonizer(Accuracy accuracy)
        : accuracy(accuracy)
    {
    }

    // A new path of moves, lines and closes. A curve with no current point before it (first
    // in the path, or right after a close) is dropped.
    platform::CGPath polygonize(const platform::CGPath& path) const;

    const Accuracy accuracy;
};

// Points along a quadratic Bézier curve at t = i / segments, i = 0 ... segments. With 0
// segments the single sample is at t = 0 / 0 and not a number, as the formula gives.
struct QuadCurveInterpolator {
    std::vector<platform::CGPoint> points(int segments, platform::CGPoint start, platform::CGPoint control, platform::CGPoint end) const;
};

// The same for a cubic Bézier curve.
struct CubicCurveInterpolator {
    std::vector<platform::CGPoint> points(int segments, platform::CGPoint start, platform::CGPoint control1,
        platform::CGPoint control2, platform::CGPoint end) const;
};
