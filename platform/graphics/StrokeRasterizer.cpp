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
    // In place: the merged segments are written behind the ones still to be read.
    const std::size_t unmerged = segments_.size();
    auto offChord = [](float px, float py, float ax, float ay, float bx, float by) {
        return offsetFromSegment(px, py, ax, ay, bx, by).squaredLength()
            > static_cast<float>(flatteningTolerance * flatteningTolerance);
    };
    constexpr std::size_t longestRun = 32;
    std::size_t kept = first;
    std::size_t anchor = first; // the start of segments_[anchor]
    while (anchor < unmerged) {
        std::size_t last = anchor; // the run segments_[anchor ... last] becomes one segment
        while (last + 1 < unmerged && last + 1 - anchor < longestRun) {
            const Segment& candidate = segments_[last + 1];
            bool fits = true;
            for (std::size_t i = anchor; i <= last && fits; ++i)
                fits = !offChord(segments_[i].bx, segments_[i].by, segments_[anchor].ax, segments_[anchor].ay, candidate.bx, candidate.by);
            if (!fits)
                break;
            ++last;
        }
        Segment merged = segments_[anchor];
        merged.bx = segments_[last].bx;
        merged.by = segments_[last].by;
        segments_[kept++] = merged;
        anchor = last + 1;
    }
    segments_.resize(kept);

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
    // At least a segment per element; grown geometrically beyond that.
    std::size_t expected = segments_.size() + path.elements().size();
    if (expected > segments_.capacity())
        segments_.reserve(std::max(expected, 2 * segments_.capacity()));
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

void StrokeRasterizer::sampleCornerPixels(Coverage& coverage, const std::vector<char>& marked, float radius) const
{
    // Each pixel is measured against the first `mostNearby` segments, in path order, that come
    // within `reach` of its centre, which takes in every segment that can reach one of its
    // samples (they lie within 3.5 / 8 × √2 ≈ 0.6187 of the centre). The segments are visited
    // once each, in order, and bring their hits to the marked pixels they reach, so the work
    // is bounded by the segments' reach and by the pixels, never by how often the ink
    // overlaps: a pixel stops taking hits once it has seen `mostNearby` segments or once every
    // sample is inside.
    constexpr int samples = 8, count = samples * samples, lanes = 4, vectors = count / lanes;
    constexpr int mostNearby = 256;
    using Float4 = float __attribute__((vector_size(16)));
    using Int4 = int __attribute__((vector_size(16)));
    struct Pixel {
        Int4 hit[vectors] = {};
        int nearby = 0;
        bool full = false;
    };
    const int x0 = coverage.x, y0 = coverage.y, w = coverage.width, h = coverage.height;
    std::vector<int> slot(marked.size(), -1);
    int slots = 0;
    for (std::size_t k = 0; k < marked.size(); ++k)
        if (marked[k])
            slot[k] = slots++;
    if (slots == 0)
        return;
    // Whether a pixel still takes hits, in a small array of its own: in a dense scribble most
    // pixels are done early, and the segments still to come then read nothing else.
    std::vector<char> taking(marked.size(), 0);
    for (std::size_t k = 0; k < marked.size(); ++k)
        taking[k] = slot[k] >= 0;
    std::vector<Pixel> pixels(static_cast<std::size_t>(slots));

    Float4 offsetX[vectors], offsetY[vectors];
    for (int k = 0; k < count; ++k) {
        offsetX[k / lanes][k % lanes] = (static_cast<float>(k % samples) + 0.5f) / samples;
        offsetY[k / lanes][k % lanes] = (static_cast<float>(k / samples) + 0.5f) / samples;
    }
    const float reach = radius + 0.62f;
    const float squaredRadius = radius * radius;
    // A little wider than the reach, so that rounding in the distance test never meets a
    // pixel left out of a segment's box.
    const float boxReach = reach + 0.01f;
    const Float4 zero = {0, 0, 0, 0}, one = {1, 1, 1, 1};
    auto first = [](float low, int origin, int size) {
        return static_cast<int>(std::clamp(std::ceil(low - 0.5f), static_cast<float>(origin), static_cast<float>(origin + size)));
    };
    auto last = [](float high, int origin, int size) {
        return static_cast<int>(std::clamp(std::floor(high - 0.5f), static_cast<float>(origin - 1), static_cast<float>(origin + size - 1)));
    };
    for (const Segment& s : segments_) {
        int sx0 = first(std::min(s.ax, s.bx) - boxReach, x0, w), sx1 = last(std::max(s.ax, s.bx) + boxReach, x0, w);
        int sy0 = first(std::min(s.ay, s.by) - boxReach, y0, h), sy1 = last(std::max(s.ay, s.by) + boxReach, y0, h);
        const float dx = s.bx - s.ax, dy = s.by - s.ay, squaredLength = dx * dx + dy * dy;
        const float margin = 1e-3f + 1e-5f * std::max({std::abs(s.ax), std::abs(s.ay), std::abs(s.bx), std::abs(s.by)});
        const float reachX0 = std::min(s.ax, s.bx) - radius - margin, reachX1 = std::max(s.ax, s.bx) + radius + margin;
        const float reachY0 = std::min(s.ay, s.by) - radius - margin, reachY1 = std::max(s.ay, s.by) + radius + margin;
        for (int row = sy0; row <= sy1; ++row) {
            for (int column = sx0; column <= sx1; ++column) {
                const std::size_t at = static_cast<std::size_t>(row - y0) * w + (column - x0);
                if (!taking[at])
                    continue;
                Pixel& pixel = pixels[static_cast<std::size_t>(slot[at])];
                float centreX = static_cast<float>(column) + 0.5f, centreY = static_cast<float>(row) + 0.5f;
                if (!(offsetFromSegment(centreX, centreY, s.ax, s.ay, s.bx, s.by).squaredLength() <= reach * reach))
                    continue;
                ++pixel.nearby;
                // Four samples at a time, branch-free, with the same arithmetic as the distance
                // test; skipped where all four are hit already or lie outside the segment's
                // box grown by the radius (and a margin well beyond rounding), where none can be.
                Int4 all = {-1, -1, -1, -1};
                for (int k = 0; k < vectors; ++k) {
                    const float y = static_cast<float>(row) + offsetY[k][0];
                    const float left = static_cast<float>(column) + offsetX[k][0];
                    const float right = static_cast<float>(column) + offsetX[k][lanes - 1];
                    const Int4 before = pixel.hit[k];
                    if ((before[0] && before[1] && before[2] && before[3]) || y < reachY0 || y > reachY1
                        || right < reachX0 || left > reachX1) {
                        all &= before;
                        continue;
                    }
                    Float4 px = (static_cast<float>(column) + offsetX[k]) - s.ax;
                    Float4 py = (static_cast<float>(row) + offsetY[k]) - s.ay;
                    if (squaredLength > 0) {
                        Float4 t = (px * dx + py * dy) / squaredLength;
                        t = t < zero ? zero : t;
                        t = one < t ? one : t;
                        px = px - t * dx;
                        py = py - t * dy;
                    }
                    pixel.hit[k] |= px * px + py * py <= squaredRadius;
                    all &= pixel.hit[k];
                }
                pixel.full = all[0] && all[1] && all[2] && all[3];
                taking[at] = !pixel.full && pixel.nearby < mostNearby;
            }
        }
    }
    for (std::size_t k = 0; k < slot.size(); ++k) {
        if (slot[k] < 0)
            continue;
        const Pixel& pixel = pixels[static_cast<std::size_t>(slot[k])];
        int inside = 0;
        for (int sample = 0; sample < count; ++sample)
            inside += pixel.hit[sample / lanes][sample % lanes] != 0;
        coverage.values[k] = static_cast<float>(inside) / count;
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

    // The squared distance from every pixel centre near a segment to that segment; each
    // pixel keeps its nearest segment. Sampled pixels need none: in a dense scribble, where
    // every pixel is sampled, this pass then costs next to nothing.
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
            const char* sampledRow = sampled.empty() ? nullptr : sampled.data() + static_cast<std::size_t>(row - y0) * w - x0 + sx0;
            for (int i = 0; i <= sx1 - sx0; ++i) {
                if (sampledRow && sampledRow[i])
                    continue;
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
    if (!corners.empty())
        sampleCornerPixels(coverage, sampled, radius);
    return coverage;
}

} // namespace platform
