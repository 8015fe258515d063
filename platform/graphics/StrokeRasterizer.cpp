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

CGFloat length(CGFloat x, CGFloat y) { return std::sqrt(x * x + y * y); }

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

// The offset from the nearest point of segment a–b to the point p.
struct Offset {
    float x, y;
    float squaredLength() const { return x * x + y * y; }
};

Offset offsetFromSegment(float px, float py, float ax, float ay, float bx, float by)
{
    float dx = bx - ax, dy = by - ay, squaredLength = dx * dx + dy * dy;
    px -= ax;
    py -= ay;
    float t = squaredLength > 0 ? std::clamp((px * dx + py * dy) / squaredLength, 0.0f, 1.0f) : 0.0f;
    return {px - t * dx, py - t * dy};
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

void StrokeRasterizer::finishSubpath(std::size_t first, bool closed)
{
    if (first >= segments_.size())
        return;
    // Merge runs of segments that stay within a twentieth of a pixel of one chord: dense
    // input (a point every fraction of a pixel) would otherwise cost every later step.
    std::vector<Segment> chain(segments_.begin() + static_cast<std::ptrdiff_t>(first), segments_.end());
    segments_.resize(first);
    auto offChord = [](float px, float py, float ax, float ay, float bx, float by) {
        return offsetFromSegment(px, py, ax, ay, bx, by).squaredLength()
            > static_cast<float>(flatteningTolerance * flatteningTolerance);
    };
    constexpr std::size_t longestRun = 32;
    std::size_t anchor = 0; // index into chain: the start of chain[anchor]
    while (anchor < chain.size()) {
        std::size_t last = anchor; // the run chain[anchor ... last] becomes one segment
        while (last + 1 < chain.size() && last + 1 - anchor < longestRun) {
            const Segment& candidate = chain[last + 1];
            bool fits = true;
            for (std::size_t i = anchor; i <= last && fits; ++i)
                fits = !offChord(chain[i].bx, chain[i].by, chain[anchor].ax, chain[anchor].ay, candidate.bx, candidate.by);
            if (!fits)
                break;
            ++last;
        }
        Segment merged = chain[anchor];
        merged.bx = chain[last].bx;
        merged.by = chain[last].by;
        segments_.push_back(merged);
        anchor = last + 1;
    }

    std::size_t end = segments_.size();
    // Joins turning by less than about 20 degrees are smooth enough for the band estimate.
    constexpr float smoothCosine = 0.94f;
    auto join = [&](Segment& in, Segment& out) {
        float ix = in.bx - in.ax, iy = in.by - in.ay, ox = out.bx - out.ax, oy = out.by - out.ay;
        float lengths = std::sqrt((ix * ix + iy * iy) * (ox * ox + oy * oy));
        float cosine = lengths > 0 ? (ix * ox + iy * oy) / lengths : -1.0f;
        bool sharp = cosine < smoothCosine;
        // The angle between the two strokes is π minus the turn; half of it has the sine
        // cos(turn / 2) = sqrt((1 + cos turn) / 2).
        float spread = 1 / std::max(std::sqrt(std::max(0.0f, (1 + cosine) / 2)), 0.25f);
        in.sharpEnd = out.sharpStart = sharp;
        in.endSpread = out.startSpread = spread;
    };
    for (std::size_t i = first; i + 1 < end; ++i)
        join(segments_[i], segments_[i + 1]);
    if (closed && end - first > 1)
        join(segments_[end - 1], segments_[first]);
}

void StrokeRasterizer::addPath(const CGPath& path, const CGAffineTransform& toDevice)
{
    CGPoint current {}, start {};
    bool hasCurrent = false;
    std::size_t subpathStart = segments_.size();
    for (const CGPathElement& element : path.elements()) {
        CGPoint p0 = toDevice.apply(element.points[0]);
        switch (element.type) {
        case CGPathElementType::moveToPoint:
            finishSubpath(subpathStart, false);
            subpathStart = segments_.size();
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
            finishSubpath(subpathStart, true);
            subpathStart = segments_.size();
            current = start;
            break;
        }
    }
    finishSubpath(subpathStart, false);
}

float StrokeRasterizer::sampledCoverage(int column, int row, float radius, const std::vector<int>& candidates) const
{
    constexpr int samples = 8;
    const float squaredRadius = radius * radius;
    // Only segments that reach a sample matter; the samples lie within 3.5 / 8 × √2 ≈ 0.6187
    // of the pixel's centre.
    const float reach = radius + 0.62f;
    float centreX = static_cast<float>(column) + 0.5f, centreY = static_cast<float>(row) + 0.5f;
    int nearby[256];
    int nearbyCount = 0;
    for (int index : candidates) {
        const Segment& s = segments_[static_cast<std::size_t>(index)];
        if (offsetFromSegment(centreX, centreY, s.ax, s.ay, s.bx, s.by).squaredLength() <= reach * reach && nearbyCount < 256)
            nearby[nearbyCount++] = index;
    }
    // Every sample against every nearby segment, four samples at a time: the same arithmetic,
    // operation for operation, as the distance test above, so the coverage is the same to the
    // bit, only without a branch per sample.
    using Float4 = float __attribute__((vector_size(16)));
    using Int4 = int __attribute__((vector_size(16)));
    constexpr int count = samples * samples, lanes = 4;
    Float4 sampleX[count / lanes], sampleY[count / lanes];
    for (int k = 0; k < count; ++k) {
        sampleX[k / lanes][k % lanes] = static_cast<float>(column) + (static_cast<float>(k % samples) + 0.5f) / samples;
        sampleY[k / lanes][k % lanes] = static_cast<float>(row) + (static_cast<float>(k / samples) + 0.5f) / samples;
    }
    const Float4 zero = {0, 0, 0, 0}, one = {1, 1, 1, 1};
    Int4 hit[count / lanes] = {};
    for (int n = 0; n < nearbyCount; ++n) {
        const Segment& s = segments_[static_cast<std::size_t>(nearby[n])];
        const float dx = s.bx - s.ax, dy = s.by - s.ay, squaredLength = dx * dx + dy * dy;
        for (int k = 0; k < count / lanes; ++k) {
            Float4 px = sampleX[k] - s.ax, py = sampleY[k] - s.ay;
            if (squaredLength > 0) {
                Float4 t = (px * dx + py * dy) / squaredLength;
                t = t < zero ? zero : t;
                t = one < t ? one : t;
                px = px - t * dx;
                py = py - t * dy;
            }
            hit[k] |= px * px + py * py <= squaredRadius;
        }
    }
    int inside = 0;
    for (int k = 0; k < count; ++k)
        inside += hit[k / lanes][k % lanes] != 0;
    return static_cast<float>(inside) / (samples * samples);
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

    // Pixels near a cap or a sharp corner, where the strokes meeting there overlap or end
    // within the pixel, are sampled instead of estimated; each such corner brings the
    // segments that can reach its pixels.
    struct Corner {
        float x, y, extent;
    };
    std::vector<Corner> corners;
    if (antialias) {
        for (std::size_t index = 0; index < segments_.size(); ++index) {
            const Segment& s = segments_[index];
            // A corner is shared by two segments: take it once, from the first.
            bool sharedWithPrevious = index > 0 && segments_[index - 1].sharpEnd && segments_[index - 1].bx == s.ax
                && segments_[index - 1].by == s.ay;
            if (s.sharpStart && !sharedWithPrevious)
                corners.push_back({s.ax, s.ay, radius * s.startSpread + 0.7072f});
            if (s.sharpEnd)
                corners.push_back({s.bx, s.by, radius * s.endSpread + 0.7072f});
        }
    }
    std::vector<char> sampled(corners.empty() ? 0 : static_cast<std::size_t>(w) * h, 0);
    auto forEachCornerPixel = [&](const Corner& corner, auto function) {
        int mx0 = std::max(x0, firstPixel(corner.x - corner.extent, width_));
        int mx1 = std::min(x1, lastPixel(corner.x + corner.extent, width_));
        int my0 = std::max(y0, firstPixel(corner.y - corner.extent, height_));
        int my1 = std::min(y1, lastPixel(corner.y + corner.extent, height_));
        for (int row = my0; row <= my1; ++row)
            for (int column = mx0; column <= mx1; ++column) {
                float dx = static_cast<float>(column) + 0.5f - corner.x, dy = static_cast<float>(row) + 0.5f - corner.y;
                if (dx * dx + dy * dy <= corner.extent * corner.extent)
                    function(column, row, static_cast<std::size_t>(row - y0) * w + (column - x0));
            }
    };
    for (const Corner& corner : corners)
        forEachCornerPixel(corner, [&](int, int, std::size_t k) { sampled[k] = 1; });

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
            if (!sampled.empty() && sampled[k])
                continue; // below
            const Segment& s = segments_[static_cast<std::size_t>(nearest[k])];
            float dx = s.bx - s.ax, dy = s.by - s.ay;
            float squaredLength = dx * dx + dy * dy;
            Offset offset = offsetFromSegment(static_cast<float>(column + x0) + 0.5f, static_cast<float>(row + y0) + 0.5f,
                s.ax, s.ay, s.bx, s.by);
            float ex = offset.x, ey = offset.y;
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
    std::vector<int> candidates;
    for (const Corner& corner : corners) {
        candidates.clear();
        float limit = corner.extent + reach;
        for (std::size_t index = 0; index < segments_.size(); ++index) {
            const Segment& s = segments_[index];
            if (offsetFromSegment(corner.x, corner.y, s.ax, s.ay, s.bx, s.by).squaredLength() <= limit * limit)
                candidates.push_back(static_cast<int>(index));
        }
        forEachCornerPixel(corner, [&](int column, int row, std::size_t k) {
            if (nearest[k] >= 0)
                coverage.values[k] = sampledCoverage(column, row, radius, candidates);
        });
    }
    return coverage;
}

} // namespace platform
