#include "tools/dataset/FingerWriting.hpp"

#include "UtilsCore/Sources/Extensions/CoreGraphics/CGGeometry+Extensions.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

using platform::CGFloat;
using platform::CGPoint;

namespace {

using Stroke = std::vector<CGPoint>;

// Chances of each change, and its largest size as a share of the digit's longer side.
constexpr double roundedChance = 0.6;
constexpr CGFloat largestRounding = 0.05;
constexpr double overshootChance = 0.25; // at each end of each stroke
constexpr CGFloat largestOvershoot = 0.12;
constexpr double hookChance = 0.12; // at the start of the first stroke
constexpr CGFloat largestHook = 0.08;
constexpr double splitChance = 0.25; // of each stroke long enough
constexpr CGFloat largestSplitOffset = 0.06;
constexpr double apartChance = 0.35; // each stroke after the first moved a little
constexpr CGFloat largestApart = 0.06;
constexpr double reorderChance = 0.3;
constexpr double reversedChance = 0.15; // of each stroke
constexpr double tremorChance = 0.3;
constexpr CGFloat largestTremor = 0.006;
constexpr double jerkyChance = 0.15;
constexpr CGFloat jerkySpacing[] = {0.05, 0.12};
constexpr double barredSevenChance = 0.3;
constexpr double flaggedOneChance = 0.35;
constexpr double basedOneChance = 0.2;
// Resampling step while reshaping a stroke, and the points kept after it (touch events
// come about that often along a finger's stroke).
constexpr CGFloat resampleShare = 0.01;
constexpr CGFloat keptShare = 0.025;
// A turn sharper than this (radians) is a corner where a finger may lift.
constexpr CGFloat cornerTurn = 1.0;

CGFloat length(const Stroke& stroke)
{
    CGFloat total = 0;
    for (std::size_t i = 1; i < stroke.size(); ++i)
        total += distance(stroke[i - 1], stroke[i]);
    return total;
}

// Points every `spacing` along the stroke's lines, with its first and last points.
Stroke resampled(const Stroke& stroke, CGFloat spacing)
{
    if (stroke.size() < 2 || spacing <= 0)
        return stroke;
    Stroke result {stroke.front()};
    CGFloat travelled = 0, next = spacing;
    for (std::size_t i = 1; i < stroke.size(); ++i) {
        CGFloat step = distance(stroke[i - 1], stroke[i]);
        for (; step > 0 && next < travelled + step; next += spacing)
            result.push_back(stroke[i - 1] + (stroke[i] - stroke[i - 1]) * ((next - travelled) / step));
        travelled += step;
    }
    if (result.back() != stroke.back())
        result.push_back(stroke.back());
    return result;
}

// A moving average over `radius` points either side, twice (close to a Gaussian); the ends
// stay where they are.
Stroke smoothed(Stroke stroke, std::size_t radius)
{
    if (radius == 0 || stroke.size() < 3)
        return stroke;
    for (int pass = 0; pass < 2; ++pass) {
        Stroke next = stroke;
        for (std::size_t i = 1; i + 1 < stroke.size(); ++i) {
            std::size_t reach = std::min({radius, i, stroke.size() - 1 - i});
            CGPoint sum {0, 0};
            for (std::size_t j = i - reach; j <= i + reach; ++j)
                sum = sum + stroke[j];
            next[i] = sum * (1.0 / static_cast<CGFloat>(2 * reach + 1));
        }
        stroke = std::move(next);
    }
    return stroke;
}

CGPoint unit(CGPoint vector)
{
    CGFloat size = std::hypot(vector.x, vector.y);
    return size > 1e-9 ? vector * (1 / size) : CGPoint {0, 0};
}

// The direction the stroke leaves its end in, seen over the last `reach` of its length.
CGPoint endDirection(const Stroke& stroke, CGFloat reach)
{
    CGFloat travelled = 0;
    for (std::size_t i = stroke.size() - 1; i > 0; --i) {
        travelled += distance(stroke[i - 1], stroke[i]);
        if (travelled >= reach)
            return unit(stroke.back() - stroke[i - 1]);
    }
    return unit(stroke.back() - stroke.front());
}

// The end carried on past where the pen stopped, bending a little as a finger does.
void overshoot(Stroke& stroke, CGFloat extent, Dice& dice)
{
    CGPoint direction = endDirection(stroke, 0.08 * extent);
    if (direction == CGPoint {0, 0})
        return;
    CGFloat bend = dice.uniform(-0.6, 0.6);
    CGFloat reach = dice.uniform(0.02, largestOvershoot) * extent;
    constexpr int steps = 4;
    for (int i = 1; i <= steps; ++i) {
        CGFloat angle = bend * i / steps;
        CGPoint turned {direction.x * std::cos(angle) - direction.y * std::sin(angle),
            direction.x * std::sin(angle) + direction.y * std::cos(angle)};
        stroke.push_back(stroke.back() + turned * (reach / steps));
    }
}

// The index of a corner of the stroke to split it at, or a point well inside it.
std::size_t splitPoint(const Stroke& stroke, Dice& dice)
{
    std::vector<std::size_t> corners;
    for (std::size_t i = 2; i + 2 < stroke.size(); ++i) {
        CGPoint in = unit(stroke[i] - stroke[i - 2]), out = unit(stroke[i + 2] - stroke[i]);
        if (std::acos(std::clamp(in.x * out.x + in.y * out.y, -1.0, 1.0)) > cornerTurn)
            corners.push_back(i);
    }
    if (!corners.empty() && dice.chance(0.7))
        return corners[std::min(corners.size() - 1, static_cast<std::size_t>(dice.uniform(0, static_cast<CGFloat>(corners.size()))))];
    return static_cast<std::size_t>(dice.uniform(0.25, 0.75) * static_cast<CGFloat>(stroke.size() - 1));
}

void addFormsOfTheDigit(Strokes& strokes, std::string_view digit, Dice& dice)
{
    platform::CGRect box = boundingBox(strokes);
    CGFloat height = std::max(box.height(), 1.0);
    // The ink's x nearest a height of the box (as a share from the top).
    auto inkAt = [&](CGFloat share) {
        CGFloat y = box.minY() + share * box.height(), best = INFINITY, x = box.midX();
        for (const Stroke& stroke : strokes)
            for (CGPoint point : stroke)
                if (std::abs(point.y - y) < best)
                    best = std::abs(point.y - y), x = point.x;
        return x;
    };
    if (digit == "7" && dice.chance(barredSevenChance)) {
        CGFloat y = box.minY() + dice.uniform(0.45, 0.6) * box.height();
        CGFloat half = dice.uniform(0.15, 0.3) * std::max(box.width(), 0.5 * height);
        CGFloat x = inkAt((y - box.minY()) / height) + dice.uniform(-0.05, 0.05) * height;
        CGFloat tilt = dice.uniform(-0.08, 0.08) * height;
        strokes.push_back({{x - half, y + tilt}, {x + half, y - tilt}});
    }
    if (digit == "1" && dice.chance(flaggedOneChance)) {
        CGPoint top {inkAt(0), box.minY()};
        CGPoint flag = top + CGPoint {-dice.uniform(0.15, 0.35), dice.uniform(0.1, 0.3)} * height;
        // Often in one movement with the stem when the stem starts at the top.
        Stroke& first = strokes.front();
        if (dice.chance(0.5) && distance(first.front(), top) < 0.1 * height)
            first.insert(first.begin(), flag);
        else
            strokes.insert(strokes.begin(), Stroke {flag, top});
    }
    if (digit == "1" && dice.chance(basedOneChance)) {
        CGFloat x = inkAt(1), half = dice.uniform(0.12, 0.3) * height;
        strokes.push_back({{x - half, box.maxY()}, {x + half, box.maxY()}});
    }
}

} // namespace

void FingerWriting::write(Strokes& strokes, std::string_view digit, Dice& dice)
{
    std::erase_if(strokes, [](const Stroke& stroke) { return stroke.empty(); });
    if (strokes.empty())
        return;
    addFormsOfTheDigit(strokes, digit, dice);
    platform::CGRect box = boundingBox(strokes);
    const CGFloat extent = std::max({box.width(), box.height(), 1.0});
    const CGFloat step = resampleShare * extent;

    for (Stroke& stroke : strokes) {
        stroke = resampled(stroke, step);
        if (dice.chance(roundedChance))
            stroke = smoothed(std::move(stroke), static_cast<std::size_t>(dice.uniform(0, largestRounding / resampleShare)));
        if (stroke.size() >= 2 && dice.chance(overshootChance))
            overshoot(stroke, extent, dice);
        if (stroke.size() >= 2 && dice.chance(overshootChance)) {
            std::reverse(stroke.begin(), stroke.end());
            overshoot(stroke, extent, dice);
            std::reverse(stroke.begin(), stroke.end());
        }
    }
    if (strokes.front().size() >= 2 && dice.chance(hookChance)) {
        CGFloat angle = dice.uniform(0, 2 * std::numbers::pi);
        CGPoint landed = strokes.front().front() + CGPoint {std::cos(angle), std::sin(angle)} * (dice.uniform(0.02, largestHook) * extent);
        strokes.front().insert(strokes.front().begin(), landed);
    }

    // Lifted and put down again: a stroke in two, the second part a little off.
    Strokes split;
    for (Stroke& stroke : strokes) {
        if (stroke.size() >= 12 && length(stroke) > 0.4 * extent && dice.chance(splitChance)) {
            std::size_t at = splitPoint(stroke, dice);
            Stroke rest(stroke.begin() + static_cast<std::ptrdiff_t>(at), stroke.end());
            stroke.resize(at + 1);
            CGPoint offset = CGPoint {dice.normal(), dice.normal()} * (largestSplitOffset / 2 * extent);
            for (CGPoint& point : rest)
                point = point + offset;
            split.push_back(std::move(stroke));
            split.push_back(std::move(rest));
        } else {
            split.push_back(std::move(stroke));
        }
    }
    strokes = std::move(split);
    for (std::size_t i = 1; i < strokes.size(); ++i)
        if (dice.chance(apartChance)) {
            CGPoint offset = CGPoint {dice.uniform(-1, 1), dice.uniform(-1, 1)} * (largestApart * extent);
            for (CGPoint& point : strokes[i])
                point = point + offset;
        }
    for (Stroke& stroke : strokes)
        if (dice.chance(reversedChance))
            std::reverse(stroke.begin(), stroke.end());
    if (strokes.size() > 1 && dice.chance(reorderChance))
        for (std::size_t i = strokes.size() - 1; i > 0; --i)
            std::swap(strokes[i], strokes[static_cast<std::size_t>(dice.uniform(0, static_cast<CGFloat>(i + 1))) % (i + 1)]);

    if (dice.chance(tremorChance)) {
        CGFloat amplitude = dice.uniform(0.002, largestTremor) * extent;
        CGFloat wavelength = dice.uniform(0.1, 0.25) * extent;
        CGFloat phase = dice.uniform(0, 2 * std::numbers::pi);
        for (Stroke& stroke : strokes) {
            CGFloat travelled = 0;
            for (std::size_t i = 0; i < stroke.size(); ++i) {
                if (i > 0)
                    travelled += distance(stroke[i - 1], stroke[i]);
                CGFloat angle = 2 * std::numbers::pi * travelled / wavelength + phase;
                stroke[i] = stroke[i] + CGPoint {std::sin(angle), std::cos(1.3 * angle)} * amplitude;
            }
        }
    }
    CGFloat spacing = dice.chance(jerkyChance) ? dice.uniform(jerkySpacing[0], jerkySpacing[1]) * extent : keptShare * extent;
    for (Stroke& stroke : strokes)
        stroke = resampled(stroke, spacing);
}
