#include "tools/dataset/DrawingReplay.hpp"
#include "tools/dataset/StrokeAugmentation.hpp"

#include "Sources/Common/Model/Classification/DoodleRenderer.hpp"
#include "Sources/Common/Model/Classification/UIImage+PixelBuffer.hpp"
#include "UtilsCore/Sources/Extensions/CoreGraphics/CGGeometry+Extensions.hpp"

#include <gtest/gtest.h>

using platform::CGFloat;
using platform::CGPath;
using platform::CGPoint;
using platform::CGRect;

namespace {

// A "T": a long bar along the top, a stem down its middle, a dot beside the stem.
const Strokes tee = {{{0, 0}, {50, 2}, {100, 0}}, {{50, 5}, {50, 60}}, {{70, 40}}};

CGRect box(const std::vector<CGPath>& paths) { return DrawingReplay::combined(paths).boundingBox(); }

CGFloat longerSide(const CGRect& rect) { return std::max(rect.width(), rect.height()); }

} // namespace

TEST(DrawingReplay, SamplesEachStrokeLikeTouchEventsThinnedByTheGamesRule)
{
    struct Row {
        const char* what;
        std::vector<CGPoint> stroke;
        CGFloat spacing;
        std::size_t kept;
    };
    const Row rows[] = {
        // Events every point: each third is the first at least 2.5 points on (0, 3, ..., 99).
        {"dense events on a straight line", {{0, 0}, {100, 0}}, 1, 34},
        // Events 7 points apart are all kept; the end, 2 points past the last, is not.
        {"sparse events", {{0, 0}, {100, 0}}, 7, 15},
        // 0, 3, ..., 30 along the top, then 3, ..., 30 down the side.
        {"a corner is followed round", {{0, 0}, {30, 0}, {30, 30}}, 1, 21},
        {"a tap", {{5, 5}}, 1, 1},
        {"a line shorter than the rule", {{5, 5}, {6, 6}}, 1, 1},
    };
    for (const Row& row : rows) {
        std::vector<CGPoint> samples = DrawingReplay::sampled(row.stroke, row.spacing);
        ASSERT_EQ(samples.size(), row.kept) << row.what;
        EXPECT_EQ(samples.front(), row.stroke.front()) << row.what;
        for (std::size_t i = 1; i < samples.size(); ++i)
            EXPECT_GE(distance(samples[i - 1], samples[i]), 2.5) << row.what << ", sample " << i;
    }
}

TEST(DrawingReplay, PathsAreTheSketchsStrokesAtAPlausibleScreenSize)
{
    struct Row {
        DrawingKind kind;
        CGFloat smallest, middle, largest;
    };
    for (Row row : {Row {DrawingKind::doodle, 80, 160, 320}, Row {DrawingKind::digit, 35, std::sqrt(35.0 * 160), 160}}) {
        std::vector<CGPath> paths = DrawingReplay::paths(tee, row.kind);
        ASSERT_EQ(paths.size(), 3u);
        // Drawing order, the bar's start at the box's top left; its width the middle size.
        EXPECT_EQ(paths[0].elements().front().points[0], (CGPoint {40, 40}));
        CGPoint dot = paths[2].elements().front().points[0];
        EXPECT_NEAR(dot.x, 40 + 0.7 * row.middle, 1e-9);
        EXPECT_NEAR(dot.y, 40 + 0.4 * row.middle, 1e-9);
        // The last kept sample lies less than three events before the bar's end.
        EXPECT_NEAR(box(paths).width(), row.middle, 3);

        // Random replays spread log-uniformly over the range: as many below the middle as above.
        int below = 0;
        for (unsigned seed = 0; seed < 200; ++seed) {
            std::mt19937 random(seed);
            CGFloat side = longerSide(box(DrawingReplay::paths(tee, row.kind, &random)));
            EXPECT_GE(side, row.smallest - 3);
            EXPECT_LE(side, row.largest);
            below += side < row.middle;
        }
        EXPECT_GT(below, 70);
        EXPECT_LT(below, 130);
    }
}

TEST(DrawingReplay, PathsInAnAreaFitItKeepingTheirProportionsCentred)
{
    // The "T" is 100 x 60: an area twice as wide as it is tall is filled in height.
    const CGRect area = CGRect::fromXYWH(100, 50, 80, 30);
    std::vector<CGPath> paths = DrawingReplay::paths(tee, area);
    ASSERT_EQ(paths.size(), 3u);
    const CGRect drawn = box(paths);
    EXPECT_EQ(paths[0].elements().front().points[0], (CGPoint {140 - 25, 50}));
    // The game's sampler keeps a point every 2.5 points: the ends fall short by less.
    EXPECT_NEAR(drawn.height(), 30, 2.5);
    EXPECT_NEAR(drawn.width(), 50, 2.5);
    EXPECT_GE(drawn.minX(), area.minX());
    EXPECT_LE(drawn.maxX(), area.maxX());
}

TEST(DrawingReplay, ImagesAreWhatTheGameClassifiesForTheSamePaths)
{
    struct Row {
        const char* what;
        DrawingKind kind;
        Strokes strokes;
        std::size_t renderedPaths; // how many of the replayed paths the game's check renders
    };
    const Row rows[] = {
        {"a doodle: all paths joined", DrawingKind::doodle, tee, 3},
        // The dot over the bar joins the digit; a mark well apart is too small for one.
        {"a digit: one group", DrawingKind::digit, tee, 3},
        {"a digit: the mark apart left out", DrawingKind::digit, {tee[0], tee[1], {{130, 40}}}, 2},
        {"no single digit: all paths joined", DrawingKind::digit, {{{0, 0}, {0, 50}}, {{60, 0}, {60, 50}}}, 2},
    };
    for (const Row& row : rows) {
        const DoodleRenderer& renderer = row.kind == DrawingKind::doodle ? DoodleRenderer::doodle() : DoodleRenderer::digit();
        std::vector<CGPath> paths = DrawingReplay::paths(row.strokes, row.kind);
        std::vector<CGPath> rendered(paths.begin(), paths.begin() + static_cast<std::ptrdiff_t>(row.renderedPaths));
        std::shared_ptr<platform::CVPixelBuffer> expected = pixelBuffer(renderer.render(DrawingReplay::combined(rendered)));
        ASSERT_TRUE(expected);

        DrawingReplay::Image image = DrawingReplay::render(paths, row.kind);
        int top = 0, bottom = 0;
        for (int y = 0; y < 28; ++y)
            for (int x = 0; x < 28; ++x) {
                ASSERT_EQ(image[y * 28 + x], expected->pixel(x, y)) << row.what << ": row " << y << ", column " << x;
                (y < 14 ? top : bottom) += image[y * 28 + x];
            }
        // Row 0 is the top: the bar's ink is there.
        if (row.strokes[0] == tee[0]) {
            EXPECT_GT(top, 2 * bottom) << row.what;
        }
    }
    EXPECT_EQ(DrawingReplay::render({}, DrawingKind::doodle), DrawingReplay::Image {});
}

TEST(StrokeAugmentation, VariesADrawingReproduciblyWithinLimits)
{
    const Strokes house = {{{0, 100}, {0, 40}, {50, 0}, {100, 40}, {100, 100}, {0, 100}}, {{40, 100}, {40, 70}, {60, 70}, {60, 100}},
        {{10, 50}, {30, 50}}, {{70, 50}, {90, 50}}, {}};
    std::mt19937 first(5), again(5), other(6);
    Strokes varied = StrokeAugmentation::augmented(house, DrawingKind::doodle, first);
    EXPECT_EQ(varied, StrokeAugmentation::augmented(house, DrawingKind::doodle, again));
    EXPECT_NE(varied, StrokeAugmentation::augmented(house, DrawingKind::doodle, other));

    std::size_t fewerStrokes = 0;
    for (unsigned seed = 0; seed < 300; ++seed) {
        for (DrawingKind kind : {DrawingKind::doodle, DrawingKind::digit}) {
            std::mt19937 random(seed);
            Strokes strokes = StrokeAugmentation::augmented(house, kind, random);
            // Doodles may lose strokes but keep two; digits keep every (non-empty) stroke.
            ASSERT_GE(strokes.size(), kind == DrawingKind::doodle ? 2u : 4u);
            ASSERT_LE(strokes.size(), 4u);
            fewerStrokes += strokes.size() < 4;
            // Still the same drawing: the size changes by a fraction, not by a factor (the
            // outline may be dropped, leaving the 60-point door and windows).
            CGFloat side = longerSide(boundingBox(strokes));
            EXPECT_GT(side, 40) << "seed " << seed;
            EXPECT_LT(side, 200) << "seed " << seed;
        }
    }
    EXPECT_GT(fewerStrokes, 20u);
    EXPECT_LT(fewerStrokes, 150u);
}

TEST(StrokeAugmentation, DigitsWrittenAsByAFingerKeepTheirInkAndGainTheirForms)
{
    // A pen's 7 in one stroke, and a 1.
    const Strokes seven = {{{0, 0}, {60, 0}, {120, 0}, {100, 60}, {80, 120}, {60, 180}, {40, 240}}};
    const Strokes one = {{{50, 0}, {50, 60}, {50, 120}, {50, 180}, {50, 240}}};
    std::mt19937 first(3), again(3);
    EXPECT_EQ(StrokeAugmentation::augmented(seven, DrawingKind::digit, first, "7", 1),
        StrokeAugmentation::augmented(seven, DrawingKind::digit, again, "7", 1));

    struct Row {
        const char* digit;
        const Strokes& strokes;
    };
    for (const Row& row : {Row {"7", seven}, Row {"1", one}}) {
        std::size_t moreStrokes = 0;
        for (unsigned seed = 0; seed < 300; ++seed) {
            std::mt19937 random(seed);
            Strokes strokes = StrokeAugmentation::augmented(row.strokes, DrawingKind::digit, random, row.digit, 1);
            // Nothing of the digit is lost and it stays one digit's size.
            ASSERT_GE(strokes.size(), 1u) << row.digit << ", seed " << seed;
            const CGRect box = boundingBox(strokes);
            EXPECT_GT(box.height(), 150) << row.digit << ", seed " << seed;
            EXPECT_LT(std::max(box.width(), box.height()), 400) << row.digit << ", seed " << seed;
            moreStrokes += strokes.size() > row.strokes.size();
        }
        // Strokes split, a 7's bar, a 1's flag or base: sometimes, not always.
        EXPECT_GT(moreStrokes, 60u) << row.digit;
        EXPECT_LT(moreStrokes, 240u) << row.digit;
    }
    // Without the finger's chance a digit keeps its strokes as they were drawn.
    std::mt19937 pen(3);
    EXPECT_EQ(StrokeAugmentation::augmented(seven, DrawingKind::digit, pen, "7", 0).size(), 1u);
}
