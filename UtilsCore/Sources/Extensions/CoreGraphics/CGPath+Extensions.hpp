#pragma once

// Paths as lists of commands, and measurements on their polygonised form: area and
// centroid. Every result is a new value; the path given is never changed.

#include "UtilsCore/Sources/Extensions/CoreGraphics/PathCommand.hpp"
#include "UtilsCore/Sources/Extensions/CoreGraphics/PathPolygonizer.hpp"

#include <functional>
#include <source_location>
#include <vector>

// A move to the first point, a line to each further one, and a close when asked; an empty
// list gives an empty path.
platform::CGPath polygonPath(const std::vector<platform::CGPoint>& points, bool closed);
// A path of the commands in order.
platform::CGPath makePath(const std::vector<PathCommand>& commands);

// Calls the function with the command of every element, in order, before returning.
void forEachCommand(const platform::CGPath& path, const std::function<void(const PathCommand&)>& function);
std::vector<PathCommand> commands(const platform::CGPath& path);
// The stored points of all commands in order (closes add none).
std::vector<platform::CGPoint> points(const platform::CGPath& path);
// The closed subpaths, each without its close, in the order in which they were closed.
// A subpath that is never closed is dropped.
std::vector<std::vector<PathCommand>> closedSubpaths(const platform::CGPath& path);

platform::CGPath polygonized(const platform::CGPath& path, PathPolygonizer::Accuracy accuracy);
// Half the shoelace sum over the polygonised points, the last wrapping to the first; a sum
// that is not a number is reported ("nan path area") and still returned halved.
platform::CGFloat signedArea(const platform::CGPath& path, PathPolygonizer::Accuracy accuracy,
    std::source_location location = std::source_location::current());
platform::CGFloat area(const platform::CGPath& path, PathPolygonizer::Accuracy accuracy = PathPolygonizer::Accuracy::medium());
// The centroid of the polygonised path; a zero or NaN area is reported ("invalid path
// area") and gives (0, 0).
platform::CGPoint centroid(const platform::CGPath& path, PathPolygonizer::Accuracy accuracy = PathPolygonizer::Accuracy::medium(),
    std::source_location location = std::source_location::current());

platform::CGPath scaled(const platform::CGPath& path, platform::CGFloat by);
platform::CGPath translated(const platform::CGPath& path, platform::CGPoint by);
platform::CGPath transformed(const platform::CGPath& path, const platform::CGAffineTransform& by);
