#include "tools/dataset/DrawingReplay.hpp"

#include "tools/dataset/Dice.hpp"

#include "Sources/Common/Model/Classification/Classifier.hpp"
#include "Sources/Common/Model/Classification/DoodleRenderer.hpp"
#include "Sources/Common/Model/Classification/UIImage+PixelBuffer.hpp"
#include "Sources/Common/Model/Sketch/SketchState.hpp"
#include "Sources/Common/Model/Sketch/StrokeSampler.hpp"
#include "UtilsCore/Sources/Extensions/CoreGraphics/CGGeometry+Extensions.hpp"
#include "platform/foundation/DeviceProfile.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

using namespace platform;

namespace {

// Where the drawing's box starts on screen; only distances matter to the game.
constexpr CGFloat screenOrigin = 40;
// Touch events of a replay without a random source: one every point.
constexpr CGFloat steadySpacing = 1;
// Touch events of a random replay: from a slow pointer's to a fast one's spacing.
constexpr CGFloat closestSpacing = 1;
constexpr CGFloat widestSpacing = 7;
// The time between touch events: only the sampler's loudness reads it.
constexpr double eventInterval = 1.0 / 120;
// The pen of number riddles, relative to the screen's shorter side.
constexpr CGFloat digitPenShare = 0.025;

const DoodleRenderer& renderer(DrawingKind kind)
{
    return kind == DrawingKind::digit ? DoodleRenderer::digit() : DoodleRenderer::doodle();
}

// Every point moved so that `from` lands on `to`, distances from it multiplied by the scale.
Strokes moved(const Strokes& strokes, CGPoint from, CGFloat scale, CGPoint to)
{
    Strokes result;
    result.reserve(strokes.size());
    for (const auto& stroke : strokes) {
        std::vector<CGPoint>& points = result.emplace_back();
        points.reserve(stroke.size());
        for (CGPoint point : stroke)
            points.push_back((point - from) * scale + to);
    }
    return result;
}

// The sketch's paths for strokes already on screen: each stroke becomes touch events along
// its lines, `spacing` apart (drawn from the dice, or every point without them), kept by the
// game's sampler and smoothed by its shape code.
std::vector<CGPath> replayed(const Strokes& onScreen, Dice* dice)
{
    SketchState sketch;
    for (const std::vector<CGPoint>& stroke : onScreen) {
        CGFloat spacing = dice ? dice->uniform(closestSpacing, widestSpacing) : steadySpacing;
        Shape shape;
        shape.points = DrawingReplay::sampled(stroke, spacing);
        sketch.shapes.push_back(std::move(shape));
    }
    return sketch.paths();
}

} // namespace

CGFloat DrawingReplay::ScreenSizes::middle() const { return std::sqrt(smallest * largest); }

DrawingReplay::ScreenSizes DrawingReplay::screenSizes(DrawingKind kind)
{
    return kind == DrawingKind::digit ? ScreenSizes {35, 160} : ScreenSizes {80, 320};
}

std::vector<CGPath> DrawingReplay::paths(const Strokes& strokes, DrawingKind kind, std::mt19937* random)
{
    ScreenSizes sizes = screenSizes(kind);
    std::optional<Dice> dice;
    if (random)
        dice.emplace(*random);
    CGFloat longerSide = dice ? std::exp(dice->uniform(std::log(sizes.smallest), std::log(sizes.largest))) : sizes.middle();
    return replayed(onScreen(strokes, longerSide), dice ? &*dice : nullptr);
}

std::vector<CGPath> DrawingReplay::paths(const Strokes& strokes, const CGRect& area)
{
    const CGRect box = boundingBox(strokes);
    const CGFloat scale = aspectFitScale(box.size, area.size);
    const CGPoint origin { area.midX() - box.width() * scale / 2, area.midY() - box.height() * scale / 2 };
    return replayed(moved(strokes, box.origin, scale, origin), nullptr);
}

Strokes DrawingReplay::onScreen(const Strokes& strokes, CGFloat longerSide)
{
    CGRect box = boundingBox(strokes);
    CGFloat extent = std::max(box.width(), box.height());
    // A drawing of one spot keeps its (zero) size.
    CGFloat scale = extent > 1e-9 ? longerSide / extent : 1;
    return moved(strokes, box.origin, scale, CGPoint {screenOrigin, screenOrigin});
}

std::vector<CGPoint> DrawingReplay::sampled(const std::vector<CGPoint>& stroke, CGFloat spacing)
{
    if (stroke.empty())
        return {};
    spacing = std::max(spacing, 0.01);
    Date now;
    StrokeSampler sampler(now);
    sampler.begin(stroke.front(), now);
    auto touch = [&](CGPoint point) {
        now = now.addingTimeInterval(eventInterval);
        sampler.move(point, now);
    };
    // Events at every multiple of the spacing along the stroke's lines, then its end.
    CGFloat travelled = 0;
    CGFloat next = spacing;
    for (std::size_t i = 1; i < stroke.size(); ++i) {
        CGPoint from = stroke[i - 1];
        CGPoint to = stroke[i];
        CGFloat length = distance(from, to);
        if (!std::isfinite(length))
            break;  // no end to reach; the reader keeps such drawings out
        for (; next < travelled + length; next += spacing)
            touch(from + (to - from) * ((next - travelled) / length));
        travelled += length;
    }
    touch(stroke.back());
    return sampler.samples();
}

CGPath DrawingReplay::combined(const std::vector<CGPath>& paths)
{
    CGPath result;
    for (const CGPath& path : paths)
        result.addPath(path);
    return result;
}

CGFloat DrawingReplay::digitPenWidth()
{
    DeviceProfile window;
    return std::min(window.screenWidth, window.screenHeight) * digitPenShare;
}

std::optional<CGPath> DrawingReplay::singleDigit(const std::vector<CGPath>& paths)
{
    std::vector<CGPath> groups = Classifier::digitGroups(paths, digitPenWidth());
    if (groups.size() != 1)
        return std::nullopt;
    return std::move(groups.front());
}

DrawingReplay::Image DrawingReplay::render(const std::vector<CGPath>& paths, DrawingKind kind)
{
    Image image {};
    std::optional<CGPath> digit = kind == DrawingKind::digit ? singleDigit(paths) : std::nullopt;
    CGPath path = digit ? std::move(*digit) : combined(paths);
    if (path.isEmpty())
        return image;
    std::shared_ptr<CVPixelBuffer> buffer = pixelBuffer(renderer(kind).render(path));
    if (!buffer || buffer->width() != imageSide || buffer->height() != imageSide)
        return image;
    buffer->lockBaseAddress(kCVPixelBufferLock_ReadOnly);
    for (int row = 0; row < imageSide; ++row)
        std::memcpy(image.data() + row * imageSide, buffer->baseAddress() + row * buffer->bytesPerRow(), imageSide);
    buffer->unlockBaseAddress(kCVPixelBufferLock_ReadOnly);
    return image;
}
