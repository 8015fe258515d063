#include "UtilsCore/Sources/Extensions/CoreGraphics/CGPath+Extensions.hpp"

#include "UtilsCore/Sources/SoftAssertion.hpp"

#include <cmath>
#include <optional>

using namespace platform;

CGPath polygonPath(const std::vector<CGPoint>& points, bool closed)
{
    CGPath path;
    if (points.empty())
        return path;
    path.addLines(points);
    if (closed)
        path.closeSubpath();
    return path;
}

CGPath makePath(const std::vector<PathCommand>& commands)
{
    CGPath path;
    for (const PathCommand& command : commands)
        command.add(path);
    return path;
}

void forEachCommand(const CGPath& path, const std::function<void(const PathCommand&)>& function)
{
    path.apply([&](const CGPathElement& element) { function(PathCommand(element)); });
}

std::vector<PathCommand> commands(const CGPath& path)
{
    std::vector<PathCommand> result;
    forEachCommand(path, [&](const PathCommand& command) { result.push_back(command); });
    return result;
}

std::vector<CGPoint> points(const CGPath& path)
{
    std::vector<CGPoint> result;
    forEachCommand(path, [&](const PathCommand& command) {
        auto stored = command.points();
        result.insert(result.end(), stored.begin(), stored.end());
    });
    return result;
}

std::vector<std::vector<PathCommand>> closedSubpaths(const CGPath& path)
{
    std::vector<std::vector<PathCommand>> result;
    std::optional<std::vector<PathCommand>> current;
    forEachCommand(path, [&](const PathCommand& command) {
        switch (command.base()) {
        case PathCommand::Base::move:
            current = std::vector<PathCommand> {command};
            break;
        case PathCommand::Base::close:
            if (current)
                result.push_back(std::move(*current));
            current.reset();
            break;
        default:
            if (current)
                current->push_back(command);
            break;
        }
    });
    return result;
}

CGPath polygonized(const CGPath& path, PathPolygonizer::Accuracy accuracy) { return PathPolygonizer(accuracy).polygonize(path); }

CGFloat signedArea(const CGPath& path, PathPolygonizer::Accuracy accuracy, std::source_location location)
{
    auto vertices = points(polygonized(path, accuracy));
    CGFloat sum = 0;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const CGPoint& p = vertices[i];
        const CGPoint& q = vertices[i + 1 == vertices.size() ? 0 : i + 1];
        sum += p.x * q.y - p.y * q.x;
    }
    if (std::isnan(sum))
        softAssertionFailure("nan path area", location);
    return sum / 2;
}

CGFloat area(const CGPath& path, PathPolygonizer::Accuracy accuracy) { return std::abs(signedArea(path, accuracy)); }

CGPoint centroid(const CGPath& path, PathPolygonizer::Accuracy accuracy, std::source_location location)
{
    CGFloat a = signedArea(path, accuracy, location);
    if (a == 0 || std::isnan(a)) {
        softAssertionFailure("invalid path area", location);
        return {0, 0};
    }
    auto vertices = points(polygonized(path, accuracy));
    CGFloat sx = 0, sy = 0;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const CGPoint& p = vertices[i];
        const CGPoint& q = vertices[i + 1 == vertices.size() ? 0 : i + 1];
        CGFloat c = p.x * q.y - q.x * p.y;
        sx += (p.x + q.x) * c;
        sy += (p.y + q.y) * c;
    }
    return {sx / (6 * a), sy / (6 * a)};
}

CGPath scaled(const CGPath& path, CGFloat by) { return path.transformed(CGAffineTransform::makeScale(by, by)); }

CGPath translated(const CGPath& path, CGPoint by) { return path.transformed(CGAffineTransform::makeTranslation(by.x, by.y)); }

CGPath transformed(const CGPath& path, const CGAffineTransform& by) { return path.transformed(by); }
