// The two checks a level runs when the player asks for one, through the game's Classifier
// with the shipped models, on one core:
//   - a doodle check: the sketch's paths joined into one, rendered 28 × 28 and scored over the
//     345 categories (goal: 0.5 ms median);
//   - a three-digit number check: the strokes grouped into digits, each group rendered and
//     read, the digits joined (goal: 1 ms median).
// The drawings are fixed and made here as a player's finger would make them: dense positions
// along each stroke kept by the game's touch sampling rule, smoothed by Shape::path. The
// resources folder comes from RIDDLES_RESOURCES or sits beside the executable:
//   RIDDLES_RESOURCES=Resources build/release/bench/RecognitionBenchmark
#include "Sources/Common/Model/Classification/Classifier.hpp"
#include "Sources/Common/Model/Classification/DoodleRenderer.hpp"
#include "Sources/Common/Model/Classification/UIImage+PixelBuffer.hpp"
#include "Sources/Common/Model/Sketch/Shape.hpp"
#include "Sources/Common/Model/Sketch/StrokeSampler.hpp"
#include "tools/dataset/DrawingReplay.hpp"

#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

using platform::CGFloat;
using platform::CGPath;
using platform::CGPoint;

namespace {


// One stroke of a finger moving along the curve (t from 0 to 1), reported every half point
// and kept by the game's sampling rule, as the smoothed path the sketch hands on.
CGPath stroke(const std::function<CGPoint(double)>& curve, double length)
{
    StrokeSampler sampler;
    sampler.begin(curve(0), {});
    const int steps = static_cast<int>(length * 2);
    for (int i = 1; i <= steps; ++i)
        sampler.move(curve(static_cast<double>(i) / steps), {});
    return Shape { sampler.samples() }.path();
}

// A stroke along straight segments through the corners.
CGPath stroke(const std::vector<CGPoint>& corners)
{
    double length = 0;
    std::vector<double> at { 0 };
    for (std::size_t i = 1; i < corners.size(); ++i)
        at.push_back(length += std::hypot(corners[i].x - corners[i - 1].x, corners[i].y - corners[i - 1].y));
    return stroke(
        [&](double t) {
            const double along = t * length;
            std::size_t i = 1;
            while (i + 1 < corners.size() && at[i] < along)
                ++i;
            const double part = at[i] > at[i - 1] ? (along - at[i - 1]) / (at[i] - at[i - 1]) : 0;
            return CGPoint { corners[i - 1].x + (corners[i].x - corners[i - 1].x) * part,
                corners[i - 1].y + (corners[i].y - corners[i - 1].y) * part };
        },
        length);
}

// A stroke along a circular arc from one angle to another (radians, y down).
CGPath arc(CGPoint centre, double radius, double from, double to)
{
    return stroke(
        [=](double t) {
            const double angle = from + (to - from) * t;
            return CGPoint { centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle) };
        },
        std::abs(to - from) * radius);
}

// A house as players draw one, about 180 points wide: walls, roof, door and a round window,
// each a stroke, joined into one path in the sketch's order as the doodle check does.
CGPath house()
{
    const std::vector<CGPath> strokes {
        stroke({ { 60, 130 }, { 62, 290 }, { 222, 288 }, { 220, 128 }, { 60, 130 } }),
        stroke({ { 45, 135 }, { 141, 40 }, { 236, 133 } }),
        stroke({ { 120, 289 }, { 121, 220 }, { 160, 219 }, { 161, 288 } }),
        arc({ 180, 170 }, 16, 0, 2 * std::numbers::pi),
    };
    CGPath joined;
    for (const CGPath& path : strokes)
        joined.addPath(path);
    return joined;
}

// "472" in digits about 100 points high with gaps of about 30 points, as the sketch gives
// the strokes (one path each, in drawing order).
std::vector<CGPath> fourSevenTwo()
{
    const double pi = std::numbers::pi;
    return {
        stroke({ { 40, 0 }, { 0, 65 }, { 62, 65 } }),
        stroke({ { 45, 30 }, { 46, 100 } }),
        stroke({ { 95, 2 }, { 160, 0 }, { 120, 100 } }),
        stroke({ { 110, 50 }, { 150, 50 } }),
        arc({ 220, 30 }, 28, 1.1 * pi, 2.2 * pi),
        stroke({ { 244, 42 }, { 192, 100 }, { 252, 99 } }),
    };
}

Classifier& shippedClassifier()
{
    static Classifier classifier;
    return classifier;
}

void doodleCheck(benchmark::State& state)
{
    Classifier& classifier = shippedClassifier();
    const CGPath drawing = house();
    std::vector<DoodleCandidate> candidates;
    for (auto _ : state) {
        candidates = classifier.doodleCandidates(drawing);
        benchmark::DoNotOptimize(candidates.data());
    }
    state.SetLabel(candidates.empty() ? "no candidates" : "best: " + candidates.front().label);
}

void threeDigitCheck(benchmark::State& state)
{
    Classifier& classifier = shippedClassifier();
    const std::vector<CGPath> strokes = fourSevenTwo();
    std::optional<std::int64_t> number;
    for (auto _ : state) {
        number = classifier.readNumber(strokes, DrawingReplay::digitPenWidth());
        benchmark::DoNotOptimize(number);
    }
    state.SetLabel(number ? "read: " + std::to_string(*number) : "read: nothing");
}

// The drawing part of the checks alone (render and grey buffer, no prediction), to show
// where their time goes.
void doodleRenderOnly(benchmark::State& state)
{
    const CGPath drawing = house();
    for (auto _ : state)
        benchmark::DoNotOptimize(pixelBuffer(DoodleRenderer::doodle().render(drawing)));
}

void threeDigitRenderOnly(benchmark::State& state)
{
    const std::vector<CGPath> strokes = fourSevenTwo();
    for (auto _ : state)
        for (const CGPath& group : Classifier::digitGroups(strokes, DrawingReplay::digitPenWidth()))
            benchmark::DoNotOptimize(pixelBuffer(DoodleRenderer::digit().render(group)));
}

} // namespace

BENCHMARK(doodleRenderOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(threeDigitRenderOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(doodleCheck)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(threeDigitCheck)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
