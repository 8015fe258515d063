#pragma once

#include "platform/graphics/CGRect.hpp"

#include <string>
#include <vector>

// The strokes of one drawing, each the positions of the pen in drawing order, in the units
// of its source (y grows downwards, as on screen).
using Strokes = std::vector<std::vector<platform::CGPoint>>;

// The smallest rectangle holding every point of the strokes; zero for no points.
platform::CGRect boundingBox(const Strokes& strokes);

// One drawing of a data file and the class it shows. A plain value.
struct StrokeDrawing {
    std::string label;
    Strokes strokes;

    friend bool operator==(const StrokeDrawing&, const StrokeDrawing&) = default;
};
