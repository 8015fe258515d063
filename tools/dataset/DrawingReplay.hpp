#pragma once

#include "tools/dataset/DrawingKind.hpp"
#include "tools/dataset/StrokeDrawing.hpp"
#include "platform/graphics/CGPath.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

// Replays a stroke drawing as a player's mouse would have drawn it in the game, and renders
// it as the game's classifiers see it: the drawing is scaled to a plausible size on screen,
// each stroke becomes touch events along its lines that the game's sampler thins by its
// 2.5-point rule, the kept points are smoothed by the game's shape code, and the paths are
// rendered by the game's 28 × 28 renderer preset for the kind. Stateless; safe on any thread
// (each caller brings its own random source).
class DrawingReplay {
public:
    static constexpr int imageSide = 28;
    // Grey bytes, white ink on black, row 0 at the top.
    using Image = std::array<std::uint8_t, imageSide * imageSide>;

    // The longer side of a drawing on screen, in points.
    struct ScreenSizes {
        platform::CGFloat smallest;
        platform::CGFloat largest;
        // The geometric middle: the size of a replay without a random source.
        platform::CGFloat middle() const;
    };
    static ScreenSizes screenSizes(DrawingKind kind);

    // --- replay
    // The paths the game hands to recognition for these strokes, in the sketch's order.
    // With a random source the screen size is drawn log-uniformly from the kind's range and
    // the touch events come 1 to 7 points apart (pointers of different speeds); without one
    // the size is the middle one and the events come every point.
    static std::vector<platform::CGPath> paths(const Strokes& strokes, DrawingKind kind, std::mt19937* random = nullptr);
    // The paths the game hands to recognition for the strokes drawn inside an area of the
    // screen: fitted into it with their proportions kept, centred, touch events every point.
    static std::vector<platform::CGPath> paths(const Strokes& strokes, const platform::CGRect& area);
    // The strokes moved and scaled so that their box's longer side is `longerSide` points.
    static Strokes onScreen(const Strokes& strokes, platform::CGFloat longerSide);
    // The positions the game keeps of one stroke drawn through the points: touch events every
    // `spacing` points along its lines, then the last point, through the game's sampler.
    static std::vector<platform::CGPoint> sampled(const std::vector<platform::CGPoint>& stroke, platform::CGFloat spacing);
    // All paths as one, each added unchanged in order: what the doodle check classifies.
    static platform::CGPath combined(const std::vector<platform::CGPath>& paths);
    // The pen width, in points, that the game gives number riddles on its window: the digit
    // grouping's tolerance.
    static platform::CGFloat digitPenWidth();
    // The one digit the game's digit grouping finds in the paths (marks too small for a digit
    // left out); none when it finds none or several, when the game would not read the
    // drawing as one digit.
    static std::optional<platform::CGPath> singleDigit(const std::vector<platform::CGPath>& paths);

    // --- rendering
    // The image the game classifies for the paths, drawn by its renderer preset of the kind:
    // of all paths joined for a doodle; of the single digit for a digit, or of all paths
    // joined when there is no single digit. Black for no paths.
    static Image render(const std::vector<platform::CGPath>& paths, DrawingKind kind);
};
