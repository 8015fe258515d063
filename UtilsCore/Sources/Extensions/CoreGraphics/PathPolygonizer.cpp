#include "UtilsCore/Sources/Extensions/CoreGraphics/PathPolygonizer.hpp"

#include "UtilsCore/Sources/Extensions/CoreGraphics/CGPath+Extensions.hpp"
#include "UtilsCore/Sources/Extensions/CoreGraphics/PathCommand.hpp"
#include "UtilsCore/Sources/SoftAssertion.hpp"

#include <optional>
#include <string>

using namespace platform;

int PathPolygonizer::Accuracy::capacity(std::source_location location) const
{
    // A negative count would size the sample buffer from a huge unsigned number.
    if (capacity_ < 0) {
        softAssertionFailure("negative polygonizer capacity", "capacity " + std::to_string(capacity_) + " is treated as 0", location);
        return 0;
    }
    return capacity_;
}

namespace {

// The curve evaluated at t = i / segments for i = 0 ... segments, reserved up front.
template <class Evaluate>
std::vector<CGPoint> sampleCurve(int segments, Evaluate evaluate)
{
    std::vector<CGPoint> result;
    if (segments < 0)
        return result;
    result.reserve(static_cast<std::size_t>(segments) + 1);
    for (int i = 0; i <= segments; ++i) {
        CGFloat t = static_cast<CGFloat>(i) / static_cast<CGFloat>(segments);
        result.push_back(evaluate(t, 1 - t));
    }
    return result;
}

} // namespace

std::vector<CGPoint> QuadCurveInterpolator::points(int segments, CGPoint start, CGPoint control, CGPoint end) const
{
    return sampleCurve(segments, [&](CGFloat t, CGFloat u) {
        return CGPoint {u * u * start.x + 2 * t * u * control.x + t * t * end.x,
            u * u * start.y + 2 * t * u * control.y + t * t * end.y};
    });
}

std::vector<CGPoint> CubicCurveInterpolator::points(int segments, CGPoint start, CGPoint control1, CGPoint control2, CGPoint end) const
{
    return sampleCurve(segments, [&](CGFloat t, CGFloat u) {
        CGFloat w0 = u * u * u, w1 = 3 * t * u * u, w2 = 3 * t * t * u, w3 = t * t * t;
        return CGPoint {w0 * start.x + w1 * control1.x + w2 * control2.x + w3 * end.x,
            w0 * start.y + w1 * control1.y + w2 * control2.y + w3 * end.y};
    });
}

CGPath PathPolygonizer::polygonize(const CGPath& path) const
{
    std::optional<int> capacity; // read at the first curve, so that only a used capacity is reported
    std::vector<PathCommand> output;
    forEachCommand(path, [&](const PathCommand& command) {
        if (command.base() != PathCommand::Base::quadCurve && command.base() != PathCommand::Base::curve) {
            output.push_back(command);
            return;
        }
        if (output.empty() || output.back().base() == PathCommand::Base::close)
            return;
        if (!capacity)
            capacity = accuracy.capacity();
        CGPoint current = *output.back().firstPoint();
        std::vector<CGPoint> samples = command.base() == PathCommand::Base::quadCurve
            ? QuadCurveInterpolator().points(*capacity, current, command.from(), command.to())
            : CubicCurveInterpolator().points(*capacity, current, command.from(), command.through(), command.to());
        for (const CGPoint& sample : samples)
            output.push_back(PathCommand::line(sample));
    });
    return makePath(output);
}
