// How long one classifier image takes to stroke: a 200-point drawing into a 28 × 28 grey
// bitmap, white on black, round caps and joins, antialiased.

#include "platform/graphics/CGContext.hpp"

#include <benchmark/benchmark.h>
#include <cmath>

using namespace platform;

namespace {

std::vector<CGPoint> spiral(int count)
{
    std::vector<CGPoint> points;
    for (int i = 0; i < count; ++i) {
        double t = i / double(count - 1) * 4 * M_PI;
        double radius = 11 * (0.3 + 0.7 * i / double(count));
        points.push_back({14 + radius * std::cos(t), 14 + radius * std::sin(t)});
    }
    return points;
}

// Straight lines through the points.
CGPath polyline(const std::vector<CGPoint>& points)
{
    CGPath path;
    path.addLines(points);
    return path;
}

// The smoothed form that strokes are drawn in: quadratic curves from midpoint to midpoint.
CGPath smoothed(const std::vector<CGPoint>& points)
{
    CGPath path;
    path.move(points[0]);
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        path.addQuadCurve({(points[i].x + points[i + 1].x) / 2, (points[i].y + points[i + 1].y) / 2}, points[i]);
    path.addLine(points.back());
    return path;
}

void strokeInto28x28(benchmark::State& state, const CGPath& path)
{
    std::vector<std::uint8_t> pixels(28 * 28);
    for (auto _ : state) {
        auto context = CGContext::makeBitmap(pixels.data(), pixels.size(), 28, 28, 8, 28, CGColorSpace::deviceGray(), 0);
        context->setFillColor(CGColor::gray(0));
        context->fill(CGRect::fromXYWH(0, 0, 28, 28));
        context->setLineCap(CGLineCap::round);
        context->setLineJoin(CGLineJoin::round);
        context->setLineWidth(1);
        context->setStrokeColor(CGColor::gray(1));
        context->addPath(path);
        context->strokePath();
        benchmark::DoNotOptimize(pixels.data());
    }
}

void BM_Stroke200PointPolyline(benchmark::State& state) { strokeInto28x28(state, polyline(spiral(200))); }
void BM_Stroke200PointSmoothedPath(benchmark::State& state) { strokeInto28x28(state, smoothed(spiral(200))); }

} // namespace

BENCHMARK(BM_Stroke200PointPolyline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Stroke200PointSmoothedPath)->Unit(benchmark::kMicrosecond);
