#include "platform/graphics/StrokeRasterizer.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

namespace {

constexpr CGFloat flatteningTolerance = 0.05;

int curvePieces(CGFloat deviation)
{
    // Splitting a curve into n equal parameter steps leaves chords within deviation / n².
    if (!(deviation > flatteningTolerance))
        return 1;
    return static_cast<int>(std::min(256.0, std::ceil(std::sqrt(deviation / flatteningTolerance))));
}

CGFloat length(CGFloat x, CGFloat y) { return std::hypot(x, y); }

// The share of a unit pixel square centred on the origin where n·p ≤ h, for a unit normal
// n = (nx, ny): the cumulative distribution of n·p, a trapezoid.
float areaBelow(float h, float nx, float ny)
{
    float a = std::abs(nx), b = std::abs(ny);
    if (a < b)
        std::swap(a, b);
    float half = (a + b) * 0.5f;
    if (h <= -half)
        return 0;
    if (h >= half)
        return 1;
    float t = h + half;
    if (b < 1e-6f)
        return t / a;
    if (t < b)
        return t * t / (2 * a * b);
    if (t <= a)
        return (t - b * 0.5f) / a;
    float rest = a + b - t;
    return 1 - rest * rest / (2 * a * b);
}

} // namespace

StrokeRasterizer::StrokeRasterizer(int width, int height)
    : width_(std::max(width, 0))
    , height_(std::max(height, 0))
{
}

void StrokeRasterizer::addSegment(CGPoint a, CGPoint b)
{
    segments_.push_back({static_cast<float>(a.x), static_cast<float>(a.y), static_cast<float>(b.x), static_cast<float>(b.y)});
}

void StrokeRasterizer::addPath(const CGPath& path, const CGAffineTransform& toDevice)
{
    CGPoint current {}, start {};
    bool hasCurrent = false;
    for (const CGPathElement& element : path.elements()) {
        CGPoint p0 = toDevice.apply(element.points[0]);
        switch (element.type) {
        case CGPathElementType::moveToPoint:
            current = start = p0;
            hasCurrent = true;
            break;
        case CGPathElementType::addLineToPoint:
            if (hasCurrent)
                addSegment(current, p0);
            current = p0;
            break;
        case CGPathElementType::addQuadCurveToPoint: {
            CGPoint p1 = toDevice.apply(element.points[1]);
            if (hasCurrent) {
                int n = curvePieces(length(current.x - 2 * p0.x + p1.x, current.y - 2 * p0.y + p1.y) / 4);
                CGPoint previous = current;
                for (int i = 1; i <= n; ++i) {
                    CGFloat t = CGFloat(i) / n, u = 1 - t;
                    CGPoint point = i == n ? p1
                                           : CGPoint {u * u * current.x + 2 * u * t * p0.x + t * t * p1.x,
                                                 u * u * current.y + 2 * u * t * p0.y + t * t * p1.y};
                    addSegment(previous, point);
                    previous = point;
                }
            }
            current = p1;
            break;
        }
        case CGPathElementType::addCurveToPoint: {
            CGPoint p1 = toDevice.apply(element.points[1]);
            CGPoint p2 = toDevice.apply(element.points[2]);
            if (hasCurrent) {
                CGFloat deviation = 0.75
                    * std::max(length(current.x - 2 * p0.x + p1.x, current.y - 2 * p0.y + p1.y),
                        length(p0.x - 2 * p1.x + p2.x, p0.y - 2 * p1.y + p2.y));
                int n = curvePieces(deviation);
                CGPoint previous = current;
                for (int i = 1; i <= n; ++i) {
                    CGFloat t = CGFloat(i) / n, u = 1 - t;
                    CGFloat w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
                    CGPoint point = i == n ? p2
                                           : CGPoint {w0 * current.x + w1 * p0.x + w2 * p1.x + w3 * p2.x,
                                                 w0 * current.y + w1 * p0.y + w2 * p1.y + w3 * p2.y};
                    addSegment(previous, point);
                    previous = point;
                }
            }
            current = p2;
            break;
        }
        case CGPathElementType::closeSubpath:
            if (hasCurrent)
                addSegment(current, start);
            current = start;
            break;
        }
    }
}

StrokeRasterizer::Coverage StrokeRasterizer::rasterize(CGFloat lineWidth, bool antialias) const
{
    Coverage coverage;
    if (segments_.empty() || !(lineWidth > 0) || width_ == 0 || height_ == 0)
        return coverage;
    const float radius = static_cast<float>(lineWidth / 2);
    // Beyond this distance from the path a pixel gets no ink: half the pixel's diagonal.
    const float reach = radius + (antialias ? 0.7072f : 0.0f);

    float minX = std::numeric_limits<float>::infinity(), minY = minX, maxX = -minX, maxY = -minX;
    for (const Segment& s : segments_) {
        minX = std::min({minX, s.ax, s.bx});
        maxX = std::max({maxX, s.ax, s.bx});
        minY = std::min({minY, s.ay, s.by});
        maxY = std::max({maxY, s.ay, s.by});
    }
    if (!std::isfinite(minX) || !std::isfinite(maxX) || !std::isfinite(minY) || !std::isfinite(maxY))
        return coverage;
    auto firstPixel = [](float low, int limit) {
        return static_cast<int>(std::clamp(std::ceil(low - 0.5f), 0.0f, static_cast<float>(limit)));
    };
    auto lastPixel = [](float high, int limit) {
        return static_cast<int>(std::clamp(std::floor(high - 0.5f), -1.0f, static_cast<float>(limit - 1)));
    };
    int x0 = firstPixel(minX - reach, width_), x1 = lastPixel(maxX + reach, width_);
    int y0 = firstPixel(minY - reach, height_), y1 = lastPixel(maxY + reach, height_);
    if (x1 < x0 || y1 < y0)
        return coverage;

    const int w = x1 - x0 + 1, h = y1 - y0 + 1;
    const float reach2 = reach * reach;
    std::vector<float> best(static_cast<std::size_t>(w) * h, reach2);
    std::vector<int> nearest(static_cast<std::size_t>(w) * h, -1);

    // The squared distance from every pixel centre near a segment to that segment; each
    // pixel keeps its nearest segment.
    for (std::size_t index = 0; index < segments_.size(); ++index) {
        const Segment& s = segments_[index];
        int sx0 = std::max(x0, firstPixel(std::min(s.ax, s.bx) - reach, width_));
        int sx1 = std::min(x1, lastPixel(std::max(s.ax, s.bx) + reach, width_));
        int sy0 = std::max(y0, firstPixel(std::min(s.ay, s.by) - reach, height_));
        int sy1 = std::min(y1, lastPixel(std::max(s.ay, s.by) + reach, height_));
        float dx = s.bx - s.ax, dy = s.by - s.ay;
        float squaredLength = dx * dx + dy * dy;
        float inverse = squaredLength > 0 ? 1 / squaredLength : 0;
        int segment = static_cast<int>(index);
        for (int row = sy0; row <= sy1; ++row) {
            float py = static_cast<float>(row) + 0.5f - s.ay;
            float* bestRow = best.data() + static_cast<std::size_t>(row - y0) * w - x0 + sx0;
            int* nearestRow = nearest.data() + static_cast<std::size_t>(row - y0) * w - x0 + sx0;
            for (int i = 0; i <= sx1 - sx0; ++i) {
                float px = static_cast<float>(sx0 + i) + 0.5f - s.ax;
                float t = std::clamp((px * dx + py * dy) * inverse, 0.0f, 1.0f);
                float ex = px - t * dx, ey = py - t * dy;
                float d2 = ex * ex + ey * ey;
                // Branch-free, so that the loop vectorises.
                bool closer = d2 < bestRow[i];
                nearestRow[i] = closer ? segment : nearestRow[i];
                bestRow[i] = closer ? d2 : bestRow[i];
            }
        }
    }

    coverage.x = x0;
    coverage.y = y0;
    coverage.width = w;
    coverage.height = h;
    coverage.values.assign(static_cast<std::size_t>(w) * h, 0.0f);
    for (int row = 0; row < h; ++row) {
        for (int column = 0; column < w; ++column) {
            std::size_t k = static_cast<std::size_t>(row) * w + column;
            if (nearest[k] < 0)
                continue;
            const Segment& s = segments_[static_cast<std::size_t>(nearest[k])];
            float dx = s.bx - s.ax, dy = s.by - s.ay;
            float squaredLength = dx * dx + dy * dy;
            float px = static_cast<float>(column + x0) + 0.5f - s.ax;
            float py = static_cast<float>(row + y0) + 0.5f - s.ay;
            float t = squaredLength > 0 ? std::clamp((px * dx + py * dy) / squaredLength, 0.0f, 1.0f) : 0.0f;
            float ex = px - t * dx, ey = py - t * dy;
            float distance = std::sqrt(ex * ex + ey * ey);
            if (!antialias) {
                // Centre-sampled: strictly inside, or on a top or left edge.
                bool inside = distance < radius
                    || (distance == radius && (ey < 0 || (ey == 0 && ex < 0)));
                coverage.values[k] = inside ? 1.0f : 0.0f;
                continue;
            }
            float nx, ny;
            if (distance > 1e-4f) {
                nx = ex / distance;
                ny = ey / distance;
            } else if (squaredLength > 0) {
                float segmentLength = std::sqrt(squaredLength);
                nx = -dy / segmentLength;
                ny = dx / segmentLength;
            } else {
                nx = 0;
                ny = 1;
            }
            coverage.values[k] = areaBelow(radius - distance, nx, ny) - areaBelow(-radius - distance, nx, ny);
        }
    }
    return coverage;
}

} // namespace platform
