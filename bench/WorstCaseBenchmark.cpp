// The checks on the worst drawings a player can make, through the game's Classifier with the
// shipped models, on one core. A check runs on the main thread when the player pauses, so
// each must fit in about one frame: goal 20 ms for every check of every drawing here.
//   - one stroke wandering at random over a 300 × 300-point area (heavy shading), with
//     1,000, 10,000 and 100,000 kept points;
//   - 3,000 short strokes over one spot;
//   - one smoother stroke (gentle turns) of 1,000 and 10,000 kept points, for how the cost
//     grows with the drawing;
//   - 300 digit-sized strokes side by side: bars (read as ones) and rings (read as zeros,
//     which as leading zeros never make the number too long, so every one is read); the
//     rows are 12,000 points long, far wider than the game's window, across which about 30
//     separate rings fit (the last drawing).
// For each drawing: the doodle render, the doodle check, the digit render of the whole
// drawing and the number check. The drawings are fixed (seeded) and made here as kept points
// smoothed by Shape::path, as the sketch hands them on:
//   RIDDLES_RESOURCES=Resources taskset -c 2 build/release/bench/WorstCaseBenchmark
#include "Sources/Common/Model/Classification/Classifier.hpp"
#include "Sources/Common/Model/Classification/DoodleRenderer.hpp"
#include "Sources/Common/Model/Classification/UIImage+PixelBuffer.hpp"
#include "Sources/Common/Model/Sketch/Shape.hpp"
#include "tools/dataset/DrawingReplay.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <string>

using platform::CGPath;
using platform::CGPoint;

namespace {

// One stroke of `count` kept points wandering over a 300 × 300-point area: each step 2.5 to
// 6 points in a direction that turns at random by up to `turning` radians (a jagged scribble
// at 1.5, where nearly every point is a sharp corner; smooth shading at 0.2), bouncing off
// the edges.
std::vector<CGPath> randomWalk(int count, double turning = 1.5)
{
    std::mt19937 random(22);
    std::uniform_real_distribution<double> step(2.5, 6), turn(-turning, turning);
    std::vector<CGPoint> points { { 150, 150 } };
    double heading = 0;
    while (static_cast<int>(points.size()) < count) {
        heading += turn(random);
        CGPoint last = points.back();
        double length = step(random);
        CGPoint next { last.x + length * std::cos(heading), last.y + length * std::sin(heading) };
        if (next.x < 0 || next.x > 300 || next.y < 0 || next.y > 300) {
            heading += std::numbers::pi;
            continue;
        }
        points.push_back(next);
    }
    return { Shape { points }.path() };
}

// 3,000 strokes of two to four kept points each, all within a spot 20 points across.
std::vector<CGPath> strokesOverOneSpot()
{
    std::mt19937 random(3000);
    std::uniform_real_distribution<double> position(0, 20);
    std::uniform_int_distribution<int> length(2, 4);
    std::vector<CGPath> strokes;
    for (int i = 0; i < 3000; ++i) {
        std::vector<CGPoint> points;
        for (int n = length(random); n > 0; --n)
            points.push_back({ 140 + position(random), 140 + position(random) });
        strokes.push_back(Shape { points }.path());
    }
    return strokes;
}

// Kept points every 2.5 points along a curve (t from 0 to 1) of about that length.
std::vector<CGPoint> along(double length, auto curve)
{
    std::vector<CGPoint> points;
    const int count = std::max(2, static_cast<int>(length / 2.5) + 1);
    for (int i = 0; i < count; ++i)
        points.push_back(curve(static_cast<double>(i) / (count - 1)));
    return points;
}

// `count` strokes 100 points high, `pitch` points apart: each its own digit. Rings are
// `ringWidth` points wide.
std::vector<CGPath> digitRow(bool rings, int count = 300, double pitch = 40, double ringWidth = 30)
{
    std::vector<CGPath> strokes;
    for (int i = 0; i < count; ++i) {
        const double x = pitch * i;
        std::vector<CGPoint> points = rings
            ? along(2 * std::numbers::pi * 35, [x, ringWidth](double t) {
                  const double angle = 2 * std::numbers::pi * t;
                  return CGPoint { x + ringWidth / 2 * std::sin(angle), 50 - 50 * std::cos(angle) };
              })
            : along(100, [x](double t) { return CGPoint { x, 100 * t }; });
        strokes.push_back(Shape { points }.path());
    }
    return strokes;
}

Classifier& shippedClassifier()
{
    static Classifier classifier;
    return classifier;
}

enum class Check { doodleRender, doodle, digitRender, number };

void run(benchmark::State& state, const std::vector<CGPath>& strokes, Check check)
{
    Classifier& classifier = shippedClassifier();
    const CGPath joined = DrawingReplay::combined(strokes);
    std::string label;
    for (auto _ : state) {
        switch (check) {
        case Check::doodleRender:
            benchmark::DoNotOptimize(pixelBuffer(DoodleRenderer::doodle().render(joined)));
            break;
        case Check::doodle: {
            auto candidates = classifier.doodleCandidates(joined);
            benchmark::DoNotOptimize(candidates.data());
            label = candidates.empty() ? "no candidates" : "best: " + candidates.front().label;
            break;
        }
        case Check::digitRender:
            benchmark::DoNotOptimize(pixelBuffer(DoodleRenderer::digit().render(joined)));
            break;
        case Check::number: {
            auto number = classifier.readNumber(strokes, DrawingReplay::digitPenWidth());
            benchmark::DoNotOptimize(number);
            label = number ? "read: " + std::to_string(*number) : "read: nothing";
            break;
        }
        }
    }
    state.SetLabel(label);
}

void registerDrawing(const std::string& name, std::vector<CGPath> (*make)())
{
    auto strokes = std::make_shared<std::vector<CGPath>>();
    auto drawing = [make, strokes]() -> const std::vector<CGPath>& {
        if (strokes->empty())
            *strokes = make();
        return *strokes;
    };
    const std::pair<const char*, Check> checks[] = {
        { "doodleRender", Check::doodleRender },
        { "doodleCheck", Check::doodle },
        { "digitRender", Check::digitRender },
        { "numberCheck", Check::number },
    };
    for (const auto& [checkName, check] : checks)
        benchmark::RegisterBenchmark((name + "/" + checkName).c_str(),
            [drawing, check](benchmark::State& state) { run(state, drawing(), check); })
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
}

} // namespace

int main(int argc, char** argv)
{
    registerDrawing("randomWalk1000", [] { return randomWalk(1000); });
    registerDrawing("randomWalk10000", [] { return randomWalk(10000); });
    registerDrawing("randomWalk100000", [] { return randomWalk(100000); });
    registerDrawing("smoothWalk1000", [] { return randomWalk(1000, 0.2); });
    registerDrawing("smoothWalk10000", [] { return randomWalk(10000, 0.2); });
    registerDrawing("strokesOverOneSpot3000", strokesOverOneSpot);
    registerDrawing("digitBarsSideBySide300", [] { return digitRow(false); });
    registerDrawing("digitRingsSideBySide300", [] { return digitRow(true); });
    // As many separate digits as fit across the game's 390-point window: the grouping's
    // tolerance (the 9.75-point pen) keeps strokes apart only 0.8 × (width + pen) or more.
    registerDrawing("digitRingsAcrossTheWindow30", [] { return digitRow(true, 30, 13, 6); });
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
