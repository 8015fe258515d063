#pragma once

#include "platform/graphics/CGRect.hpp"

#include <array>
#include <cmath>
#include <vector>

// Drawings for tests that play a level with a finger: each is one stroke given as corners
// in a unit square (x to the right, y down), walked in order, and sampled into finger
// positions inside a rectangle of the screen. The corners are a plain list so that tools
// outside the tests (a script that drives the real window) can replay the same drawing.
namespace strokes {

// A five-pointed star drawn in one stroke, as a child draws it: from the bottom-left point
// up to the top, down to the bottom right, across to the left, across to the right and back
// to the start.
inline constexpr std::array<platform::CGPoint, 6> starCorners { {
    { 0.20, 0.95 },
    { 0.50, 0.05 },
    { 0.80, 0.95 },
    { 0.05, 0.38 },
    { 0.95, 0.38 },
    { 0.20, 0.95 },
} };

// A wavy line across the square: three humps, nothing like a star.
inline constexpr std::array<platform::CGPoint, 7> waveCorners { {
    { 0.00, 0.50 },
    { 0.17, 0.20 },
    { 0.33, 0.50 },
    { 0.50, 0.80 },
    { 0.67, 0.50 },
    { 0.83, 0.20 },
    { 1.00, 0.50 },
} };

// A handwritten 3 in one stroke: the upper bow from the top left round to the middle, the
// lower bow out to the right and back to the bottom left.
inline constexpr std::array<platform::CGPoint, 12> threeCorners { {
    { 0.15, 0.15 },
    { 0.40, 0.02 },
    { 0.72, 0.04 },
    { 0.88, 0.20 },
    { 0.80, 0.38 },
    { 0.45, 0.50 },
    { 0.80, 0.60 },
    { 0.92, 0.78 },
    { 0.78, 0.94 },
    { 0.45, 0.99 },
    { 0.20, 0.92 },
    { 0.08, 0.82 },
} };

// The corners placed in `rect` and joined by straight runs of positions no more than
// `spacing` points apart; the first corner comes first and the last corner last.
template <std::size_t N>
std::vector<platform::CGPoint> sampled(const std::array<platform::CGPoint, N>& corners, const platform::CGRect& rect,
    double spacing = 6)
{
    auto place = [&rect](platform::CGPoint unit) {
        return platform::CGPoint { rect.minX() + unit.x * rect.width(), rect.minY() + unit.y * rect.height() };
    };
    std::vector<platform::CGPoint> points { place(corners[0]) };
    for (std::size_t i = 1; i < N; ++i) {
        const platform::CGPoint from = place(corners[i - 1]);
        const platform::CGPoint to = place(corners[i]);
        const int steps = std::max(1, static_cast<int>(std::ceil(std::hypot(to.x - from.x, to.y - from.y) / spacing)));
        for (int step = 1; step <= steps; ++step) {
            const double f = static_cast<double>(step) / steps;
            points.push_back({ from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f });
        }
    }
    return points;
}

} // namespace strokes
