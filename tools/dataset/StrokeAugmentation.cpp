#include "tools/dataset/StrokeAugmentation.hpp"

#include "tools/dataset/Dice.hpp"
#include "tools/dataset/FingerWriting.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

using platform::CGFloat;
using platform::CGPoint;

namespace {

// How often, and how much, doodles lose strokes: a drawing checked before it is finished,
// a stroke left out, a last stroke cut short.
constexpr double partialChance = 0.12;
constexpr double droppedStrokeChance = 0.05;
constexpr double truncatedStrokeChance = 0.1;
// The largest rotation in degrees, the largest shear, the largest log change of either axis.
constexpr CGFloat doodleRotation = 15;
constexpr CGFloat digitRotation = 12;
constexpr CGFloat largestShear = 0.2;
// Fingers slant digits more than a pen in a box does.
constexpr CGFloat largestDigitShear = 0.3;
constexpr CGFloat largestLogScale = 0.2;
// Relative to the drawing's longer side: the largest point jitter (standard deviation) and
// wobble amplitude; the wobble's frequency spread in waves across the drawing.
constexpr CGFloat largestJitter = 0.01;
constexpr CGFloat largestWobble = 0.025;
constexpr CGFloat wobbleFrequencySpread = 1.5;
constexpr CGFloat fingerJitterShare = 0.4;
constexpr int wobbleWaves = 2;

struct Wave {
    CGPoint frequency; // waves per unit along each axis
    CGFloat phase;
    CGFloat amplitude;
};

void dropStrokes(Strokes& strokes, Dice& dice)
{
    if (strokes.size() < 3)
        return;
    if (dice.chance(partialChance)) {
        auto kept = static_cast<std::size_t>(std::ceil(static_cast<CGFloat>(strokes.size()) * dice.uniform(0.6, 1)));
        strokes.resize(std::clamp<std::size_t>(kept, 2, strokes.size()));
    }
    Strokes kept;
    for (auto& stroke : strokes)
        if (!dice.chance(droppedStrokeChance))
            kept.push_back(stroke);
    if (kept.size() >= 2)
        strokes = std::move(kept);
    if (dice.chance(truncatedStrokeChance) && strokes.back().size() > 2) {
        auto& last = strokes.back();
        auto length = static_cast<std::size_t>(static_cast<CGFloat>(last.size()) * dice.uniform(0.5, 1));
        last.resize(std::clamp<std::size_t>(length, 2, last.size()));
    }
}

} // namespace

Strokes StrokeAugmentation::augmented(const Strokes& original, DrawingKind kind, std::mt19937& random, std::string_view label,
    double fingerChance)
{
    Dice dice(random);
    Strokes strokes;
    for (const auto& stroke : original)
        if (!stroke.empty())
            strokes.push_back(stroke);
    if (strokes.empty())
        return strokes;
    if (kind == DrawingKind::doodle)
        dropStrokes(strokes, dice);
    bool byFinger = kind == DrawingKind::digit && fingerChance > 0 && dice.chance(fingerChance);
    if (byFinger)
        FingerWriting::write(strokes, label, dice);

    CGFloat largestRotation = kind == DrawingKind::doodle ? doodleRotation : digitRotation;
    CGFloat rotation = dice.uniform(-largestRotation, largestRotation) * std::numbers::pi / 180;
    CGFloat shearLimit = kind == DrawingKind::doodle ? largestShear : largestDigitShear;
    CGFloat shear = dice.uniform(-shearLimit, shearLimit);
    CGFloat scaleX = std::exp(dice.uniform(-largestLogScale, largestLogScale));
    CGFloat scaleY = std::exp(dice.uniform(-largestLogScale, largestLogScale));
    // rotation · shear · scale
    CGFloat c = std::cos(rotation), s = std::sin(rotation);
    CGFloat a = c * scaleX, b = (c * shear - s) * scaleY;
    CGFloat d = s * scaleX, e = (s * shear + c) * scaleY;

    platform::CGRect box = boundingBox(strokes);
    CGFloat extent = std::max({box.width(), box.height(), 1.0});
    // A finger's points lie closer together than a pen's: the same jitter would fray its line.
    CGFloat jitter = dice.uniform(0, largestJitter) * extent * (byFinger ? fingerJitterShare : 1);
    std::array<Wave, wobbleWaves> waves;
    for (Wave& wave : waves) {
        CGFloat fx = dice.normal() * wobbleFrequencySpread / extent;
        CGFloat fy = dice.normal() * wobbleFrequencySpread / extent;
        wave = {{fx, fy}, dice.uniform(0, 2 * std::numbers::pi), dice.uniform(0, largestWobble) * extent};
    }

    for (auto& stroke : strokes)
        for (CGPoint& point : stroke) {
            CGPoint warped = point;
            for (const Wave& wave : waves) {
                CGFloat angle = 2 * std::numbers::pi * (point.x * wave.frequency.x + point.y * wave.frequency.y) + wave.phase;
                warped.x += wave.amplitude * std::sin(angle);
                warped.y += wave.amplitude * std::sin(angle + 1);
            }
            CGFloat jitterX = dice.normal() * jitter;
            CGFloat jitterY = dice.normal() * jitter;
            point = {a * warped.x + b * warped.y + jitterX, d * warped.x + e * warped.y + jitterY};
        }
    return strokes;
}
