// The region a frame draws again: small changes far apart stay small rectangles, so that
// confetti scattered over the window does not redraw the window.

#include "platform/ui/core/DamageRegion.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace platform;

namespace {

const PixelRect surface { 0, 0, 780, 1688 };

DamageRegion regionOf(const std::vector<PixelRect>& rects)
{
    DamageRegion region(surface);
    for (const PixelRect& rect : rects)
        region.add(rect);
    return region;
}

} // namespace

TEST(DamageRegion, MergesOnlyWhereTheBoundingBoxAddsLittle)
{
    struct Row {
        const char* name;
        std::vector<PixelRect> added;
        std::vector<PixelRect> expected;
        long long area;
    };
    const Row rows[] = {
        // Two cells side by side in a row: one rectangle.
        { "side by side", { { 0, 0, 32, 32 }, { 32, 0, 32, 32 } }, { { 0, 0, 64, 32 } }, 64 * 32 },
        // A piece's old and new place, much overlapping: their box.
        { "overlapping", { { 100, 100, 40, 40 }, { 105, 112, 40, 40 } }, { { 100, 100, 45, 52 } }, 45 * 52 },
        // Corner to corner, the box would double them: they stay apart.
        { "diagonal", { { 0, 0, 32, 32 }, { 32, 32, 32, 32 } }, { { 0, 0, 32, 32 }, { 32, 32, 32, 32 } }, 2 * 32 * 32 },
        // A small one along a wide one is not swallowed into a taller box.
        { "along a wide one", { { 0, 100, 780, 64 }, { 300, 160, 32, 32 } }, { { 0, 100, 780, 64 }, { 300, 160, 32, 32 } },
            780 * 64 + 32 * 28 },
        // Far apart: apart; and cut to the surface.
        { "far apart", { { 10, 10, 20, 20 }, { 700, 1600, 200, 200 } }, { { 10, 10, 20, 20 }, { 700, 1600, 80, 88 } },
            400 + 80 * 88 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const DamageRegion region = regionOf(row.added);
        EXPECT_EQ(region.rects(), row.expected);
        EXPECT_EQ(region.area(), row.area);
        EXPECT_FALSE(region.isWhole());
    }
}

TEST(DamageRegion, PastTheMostRectanglesTheClosestMergeFirst)
{
    // A grid of small squares far apart, more than the region keeps.
    std::vector<PixelRect> squares;
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 8; ++column)
            squares.push_back({ column * 96, row * 160, 16, 16 });
    }
    // One more right beside the first: those two merge first.
    squares.push_back({ 20, 0, 16, 16 });
    const DamageRegion region = regionOf(squares);
    EXPECT_LE(region.rects().size(), DamageRegion::maximumRects);
    EXPECT_LT(region.area(), surface.area() / 10) << "the region stays near the squares";
    for (const PixelRect& square : squares)
        EXPECT_TRUE(region.intersects(square));
    EXPECT_TRUE(DamageRegion::whole(surface).isWhole());
}
