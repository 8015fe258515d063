#include "Sources/Common/Model/Sketch/StrokeSampler.hpp"

#include "UtilsCore/Sources/Extensions/CoreGraphics/CGGeometry+Extensions.hpp"
#include "UtilsCore/Sources/Extensions/Foundation/Numeric+Extensions.hpp"

#include <cmath>

using namespace platform;

namespace {
constexpr CGFloat silentSpeed = 30;    // points per second
constexpr CGFloat speedRange = 1800;   // from silent to full volume
}

StrokeSampler::StrokeSampler(Date now)
    : stamp_ {now, {0, 0}}
{
}

namespace {
bool isFinite(CGPoint point) { return std::isfinite(point.x) && std::isfinite(point.y); }
}

void StrokeSampler::begin(CGPoint point, Date now)
{
    if (!isFinite(point)) {
        samples_.clear();
        return;
    }
    stamp_ = {now, point};
    samples_ = {point};
}

std::optional<StrokeSampler::Movement> StrokeSampler::move(CGPoint point, Date now)
{
    if (samples_.empty())
        return std::nullopt;
    Movement movement;
    if (!isFinite(point))
        return movement;
    if (distance(samples_.back(), point) >= minimumDistance) {
        samples_.push_back(point);
        movement.keptPoint = true;
    }
    movement.volume = volume(distance(stamp_.point, point), now.timeIntervalSince(stamp_.date));
    stamp_ = {now, point};
    return movement;
}

void StrokeSampler::end() { samples_.clear(); }

std::optional<float> StrokeSampler::volume(CGFloat distance, double seconds)
{
    if (!(seconds > 0))
        return std::nullopt;
    CGFloat speed = distance / seconds;
    CGFloat level = (speed - silentSpeed) / speedRange;
    if (std::isnan(level))
        return std::nullopt;
    return static_cast<float>(clamped<CGFloat>(level, 0, 1));
}
