#pragma once

#include "Sources/Common/Model/Sketch/Shape.hpp"

#include <vector>

// The whole sketch: whether a finger is drawing, the finished strokes (oldest first) and the
// stroke under the finger (without points when none is in progress). A plain value.
struct SketchState {
    bool isDrawing = false;
    std::vector<Shape> shapes;
    Shape currentShape = Shape::empty();

    // The outline of the stroke in progress first, then those of the finished strokes in
    // drawing order; strokes without points are left out.
    std::vector<platform::CGPath> paths() const;

    friend bool operator==(const SketchState&, const SketchState&) = default;
};
