#include "Sources/Common/Model/Classification/Classifier.hpp"

#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>

using platform::CGFloat;
using platform::CGPath;
using platform::CGPoint;
using platform::CGRect;

namespace {

// A stroke from one point to another.
CGPath stroke(CGPoint from, CGPoint to)
{
    CGPath path;
    path.move(from);
    path.addLine(to);
    return path;
}

// A vertical bar at x from y 0 to `height`.
CGPath bar(CGFloat x, CGFloat height = 100) { return stroke({x, 0}, {x, height}); }

// A box-shaped stroke of the given extent.
CGPath box(CGFloat x, CGFloat width, CGFloat height = 100)
{
    CGPath path;
    path.addRect(CGRect::fromXYWH(x, 0, width, height));
    return path;
}

std::vector<CGFloat> leftEdges(const std::vector<CGPath>& groups)
{
    std::vector<CGFloat> edges;
    for (const CGPath& group : groups)
        edges.push_back(group.boundingBox().minX());
    return edges;
}

} // namespace

TEST(DigitGrouping, NoPathsAndEmptyPathsGiveNoGroups)
{
    EXPECT_TRUE(Classifier::digitGroups({}, 2).empty());
    EXPECT_TRUE(Classifier::groupStrokes({CGPath(), CGPath()}, 2).empty());
    EXPECT_EQ(Classifier::digitGroups({CGPath(), box(0, 50), CGPath()}, 2).size(), 1u);
}

TEST(DigitGrouping, SeparateDigitsAreOrderedByTheirLeftEdgesWhateverTheDrawingOrder)
{
    std::vector<CGPath> groups = Classifier::groupStrokes({box(200, 50), box(0, 50), box(100, 50)}, 2);
    EXPECT_EQ(leftEdges(groups), (std::vector<CGFloat> {0, 100, 200}));
}

// Tolerance 0 keeps the grown boxes equal to the boxes, so the overlaps are exact.
TEST(DigitGrouping, MergesAtTheOverlapLimits)
{
    struct Row {
        const char* what;
        CGPath first;
        CGPath second;
        std::size_t groups;
    };
    const Row rows[] = {
        // Similar widths (100 and 100): overlap is (100 − minX) / 100.
        {"similar widths overlapping by 0.3", box(0, 100), box(70, 100), 1},
        {"similar widths overlapping by exactly 0.2", box(0, 100), box(80, 100), 2},
        {"similar widths overlapping by 0.1", box(0, 100), box(90, 100), 2},
        // A wide group (100) and a narrow stroke (10 < 0.4 × 100): a gap below 0.1 × 100 is bridged.
        {"narrow stroke 5 to the right", box(0, 100), box(105, 10), 1},
        {"narrow stroke exactly 10 to the right", box(0, 100), box(110, 10), 2},
        {"narrow stroke 15 to the right", box(0, 100), box(115, 10), 2},
        // A narrow group then a wide stroke: the same bridging.
        {"wide stroke 5 after a narrow group", box(0, 10), box(15, 100), 1},
        {"wide stroke 20 after a narrow group", box(0, 10), box(30, 100), 2},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Classifier::groupStrokes({row.first, row.second}, 0).size(), row.groups) << row.what;
}

TEST(DigitGrouping, ToleranceGrowsTheBoxesAboutTheirCentres)
{
    // Boxes 0–100 and 85–185: overlap 0.15 without tolerance, (110 − 75) / 120 ≈ 0.29 with 20.
    EXPECT_EQ(Classifier::groupStrokes({box(0, 100), box(85, 100)}, 0).size(), 2u);
    EXPECT_EQ(Classifier::groupStrokes({box(0, 100), box(85, 100)}, 20).size(), 1u);
}

TEST(DigitGrouping, AStrokeIsOnlyComparedWithTheLastGroup)
{
    // The stroke lies over the first digit, but a second digit started a group after it:
    // the stroke joins the second, and the first stays as it was.
    std::vector<CGPath> groups;
    Classifier::mergeStroke(box(0, 100), groups, 0);
    Classifier::mergeStroke(box(300, 100), groups, 0);
    Classifier::mergeStroke(box(20, 60), groups, 0);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0], box(0, 100));
    EXPECT_EQ(groups[1].boundingBox(), CGRect::fromXYWH(20, 0, 380, 100));
}

TEST(DigitGrouping, MergedGroupHoldsTheSubpathsInJoiningOrder)
{
    // A "4": the vertical stroke then the crossing stroke drawn over it.
    CGPath down = bar(60);
    CGPath across = stroke({0, 60}, {80, 60});
    std::vector<CGPath> groups = Classifier::groupStrokes({down, across}, 2);
    ASSERT_EQ(groups.size(), 1u);
    CGPath expected = across; // sorted by left edge: the crossing stroke starts further left
    expected.addPath(down);
    EXPECT_EQ(groups[0], expected);
}

TEST(DigitGrouping, SmallMarksAloneAreDroppedButMergedOnesStay)
{
    CGPath dot = stroke({300, 95}, {302, 95});
    // A dot far from the digits forms its own group and is dropped.
    EXPECT_EQ(leftEdges(Classifier::digitGroups({box(0, 50), dot}, 2)), (std::vector<CGFloat> {0}));
    // A group whose longer side equals half the overall height is dropped too.
    EXPECT_EQ(leftEdges(Classifier::digitGroups({box(0, 50), box(200, 20, 50)}, 2)), (std::vector<CGFloat> {0}));
    // A dot close to a digit joins its group and stays.
    CGPath nearDot = stroke({52, 95}, {53, 95});
    std::vector<CGPath> groups = Classifier::digitGroups({box(0, 50), nearDot}, 2);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].boundingBox().maxX(), 53);
}

TEST(DigitCandidate, JoinsDigitsIntoANumber)
{
    struct Row {
        const char* what;
        std::vector<std::int64_t> values;
        std::optional<std::int64_t> number;
    };
    const Row rows[] = {
        {"1 then 2", {1, 2}, 12},
        {"a leading zero is dropped", {0, 7}, 7},
        {"no digits", {}, std::nullopt},
        {"the largest 64-bit number", {9, 2, 2, 3, 3, 7, 2, 0, 3, 6, 8, 5, 4, 7, 7, 5, 8, 0, 7}, std::numeric_limits<std::int64_t>::max()},
        {"one past the largest 64-bit number", {9, 2, 2, 3, 3, 7, 2, 0, 3, 6, 8, 5, 4, 7, 7, 5, 8, 0, 8}, std::nullopt},
    };
    for (const Row& row : rows) {
        std::vector<DigitCandidate> digits;
        for (std::int64_t value : row.values)
            digits.push_back({value, 0.5});
        EXPECT_EQ(DigitCandidate::number(digits), row.number) << row.what;
    }
}

TEST(DigitCandidate, OneUnreadableDigitMakesTheWholeNumberUnreadable)
{
    std::vector<CGPath> groups = {box(0, 50), box(100, 50), box(200, 50)};
    auto readAllBut = [](CGFloat unreadableLeftEdge) {
        return [unreadableLeftEdge](const CGPath& group) -> std::optional<DigitCandidate> {
            if (group.boundingBox().minX() == unreadableLeftEdge)
                return std::nullopt;
            return DigitCandidate {static_cast<std::int64_t>(group.boundingBox().minX() / 100) + 1, 0.9};
        };
    };
    EXPECT_EQ(Classifier::readNumber(groups, readAllBut(-1)), 123);
    EXPECT_EQ(Classifier::readNumber(groups, readAllBut(100)), std::nullopt);
    EXPECT_EQ(Classifier::readNumber(groups, readAllBut(0)), std::nullopt);
    EXPECT_EQ(Classifier::readNumber(std::vector<CGPath> {}, readAllBut(-1)), std::nullopt);
}

TEST(DigitGrouping, ManyStrokesGroupAsOneByOneMergingDoes)
{
    // Seeded drawings of digit-like strokes, from a few to thousands over one spot: the
    // grouping gives exactly what merging each sorted stroke into the groups built so far
    // gives, which walks every group's path for each stroke.
    struct Row {
        const char* what;
        int strokes;
        CGFloat spread; // how far apart the strokes' left edges lie
        CGFloat size;   // the largest side of a stroke
    };
    const Row rows[] = {
        {"a few digits", 8, 400, 100},
        {"digits and marks", 60, 1500, 80},
        {"thousands of strokes over one spot", 3000, 20, 20},
    };
    for (const Row& row : rows) {
        std::mt19937 random(static_cast<unsigned>(row.strokes));
        std::uniform_real_distribution<CGFloat> left(0, row.spread), extent(1, row.size);
        std::vector<CGPath> paths;
        for (int i = 0; i < row.strokes; ++i) {
            CGFloat x = left(random), y = left(random) / 4;
            paths.push_back(stroke({x, y}, {x + extent(random), y + extent(random)}));
        }
        std::vector<CGPath> sorted = paths;
        std::stable_sort(sorted.begin(), sorted.end(),
            [](const CGPath& a, const CGPath& b) { return a.boundingBox().minX() < b.boundingBox().minX(); });
        std::vector<CGPath> expected;
        for (const CGPath& path : sorted)
            Classifier::mergeStroke(path, expected, 9.75);
        EXPECT_EQ(Classifier::groupStrokes(paths, 9.75), expected) << row.what;
    }
}

TEST(DigitCandidate, ARowTooLongForANumberIsNotReadToItsEnd)
{
    struct Row {
        const char* what;
        std::vector<std::int64_t> digits;
        std::optional<std::int64_t> number;
        std::size_t reads;
    };
    const std::vector<std::int64_t> ones(300, 1);
    std::vector<std::int64_t> zerosThenSeven(300, 0);
    zerosThenSeven.back() = 7;
    const Row rows[] = {
        // The twentieth digit after the leading zeros is one too many for 64 bits.
        {"300 ones", ones, std::nullopt, 20},
        // Leading zeros never make a number too long: every digit is read.
        {"299 zeros then a seven", zerosThenSeven, 7, 300},
        {"19 nines, too large but not too long", std::vector<std::int64_t>(19, 9), std::nullopt, 19},
    };
    for (const Row& row : rows) {
        std::vector<CGPath> groups;
        for (std::size_t i = 0; i < row.digits.size(); ++i)
            groups.push_back(box(100 * static_cast<CGFloat>(i), 50));
        std::size_t reads = 0;
        auto read = [&](const CGPath& group) -> std::optional<DigitCandidate> {
            ++reads;
            return DigitCandidate {row.digits[static_cast<std::size_t>(group.boundingBox().minX() / 100)], 0.9};
        };
        EXPECT_EQ(Classifier::readNumber(groups, read), row.number) << row.what;
        EXPECT_EQ(reads, row.reads) << row.what;
    }
}
