#pragma once

#include "platform/graphics/CGPath.hpp"
#include "platform/graphics/UIColor.hpp"

#include <vector>

// One stroke of the sketch: the kept positions of the finger (in the sketch view's
// coordinates, in drawing order), its colour and its line width in points. A plain value.
struct Shape {
    std::vector<platform::CGPoint> points;
    platform::UIColor strokeColor = platform::UIColor::black();
    platform::CGFloat strokeWidth = 1;

    // No points, black, width 1.
    static const Shape& empty();

    // The smoothed outline through the points: from midpoint to midpoint, bending through
    // each kept point as a quadratic curve, straight where three successive points lie on
    // one line, and straight to the last point. It starts with a zero-length line so that a
    // single point is drawn as a round dot; no points give an empty path.
    platform::CGPath path() const;

    friend bool operator==(const Shape&, const Shape&) = default;
};
