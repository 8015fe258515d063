#include "Sources/Common/Model/Sketch/SketchState.hpp"

std::vector<platform::CGPath> SketchState::paths() const
{
    std::vector<platform::CGPath> result;
    result.reserve(shapes.size() + 1);
    auto add = [&result](const Shape& shape) {
        platform::CGPath path = shape.path();
        if (!path.isEmpty())
            result.push_back(std::move(path));
    };
    add(currentShape);
    for (const Shape& shape : shapes)
        add(shape);
    return result;
}
