#include "UtilsCore/Sources/Extensions/CoreGraphics/CGPath+Extensions.hpp"
#include "UtilsCore/Sources/Extensions/CoreGraphics/LineSegment.hpp"

#include <gtest/gtest.h>
#include <unordered_set>

using namespace platform;

TEST(Line, ThroughTwoPoints)
{
    EXPECT_EQ(Line::through({1, 2}, {1, 5}), Line::vertical(1));
    EXPECT_EQ(Line::through({0, 0}, {2, 4}), Line::sloped(2, 0));
    EXPECT_EQ(Line::through({3, 3}, {3, 3}), Line::vertical(3));
    EXPECT_EQ(LineSegment({{0, 1}, {2, 5}}).line(), Line::sloped(2, 1));
    EXPECT_EQ(Line::sloped(-1, 3).pointAtY(1), (CGPoint {2, 1}));
    EXPECT_FALSE(Line::sloped(0, 3).pointAtY(1));
    EXPECT_EQ(Line::vertical(4).pointAtY(9), (CGPoint {4, 9}));
    EXPECT_FALSE(Line::vertical(4).pointAtX(4));
    EXPECT_TRUE(Line::sloped(1e-17, 0).isHorizontal());
    EXPECT_FALSE(Line::vertical(0).isHorizontal());
    EXPECT_TRUE(Line::sloped(2, 1).contains({2, 5}));
    EXPECT_FALSE(Line::sloped(2, 1).contains({2, 5.001}));
    std::unordered_set<Line> lines {Line::vertical(1), Line::vertical(1), Line::sloped(1, 0)};
    EXPECT_EQ(lines.size(), 2u);
}

TEST(Line, ParallelismAndIntersection)
{
    EXPECT_TRUE(Line::vertical(0).isParallel(Line::vertical(5), 0));
    EXPECT_FALSE(Line::vertical(0).isParallel(Line::sloped(1e9, 0), 1));
    EXPECT_TRUE(Line::sloped(1, 0).isParallel(Line::sloped(1.005, 7), 0.01));
    EXPECT_FALSE(Line::sloped(1, 0).isParallel(Line::sloped(1.01, 7), 0.01));

    EXPECT_EQ(Line::sloped(1, 0).intersection(Line::sloped(-1, 2)), (CGPoint {1, 1}));
    EXPECT_EQ(Line::sloped(2, 1).intersection(Line::vertical(3)), (CGPoint {3, 7}));
    EXPECT_EQ(Line::vertical(3).intersection(Line::sloped(2, 1)), (CGPoint {3, 7}));
    EXPECT_FALSE(Line::vertical(3).intersection(Line::vertical(4)));
    EXPECT_FALSE(Line::sloped(2, 1).intersection(Line::sloped(2, 5)));
}

TEST(LineSegment, DistanceAndContainment)
{
    LineSegment segment {{0, 0}, {10, 0}};
    EXPECT_EQ(segment.distance({-3, 4}), 5); // nearest end a
    EXPECT_EQ(segment.distance({5, 4}), 4);
    EXPECT_EQ(segment.distance({13, -4}), 5); // nearest end b
    EXPECT_EQ(LineSegment({{1, 1}, {1, 1}}).distance({4, 5}), 5);
    EXPECT_TRUE(segment.contains({10, 0}));
    EXPECT_FALSE(segment.contains({10.5, 0}));
    EXPECT_EQ(segment.length(), 10);
}

TEST(LineSegment, IntersectionFindsRealCrossings)
{
    struct Case {
        const char* name;
        LineSegment first, second;
        std::optional<CGPoint> expected;
    };
    const Case cases[] = {
        {"crossing diagonals", {{0, 0}, {4, 4}}, {{0, 4}, {4, 0}}, CGPoint {2, 2}},
        // Rounding puts the computed point a little off both lines: still a crossing.
        {"crossing at an uneven point", {{0.1, 0.2}, {2.7, 3.1}}, {{0.3, 2.9}, {2.2, 0.4}}, CGPoint {1.318817651956703, 1.5594504579517068}},
        {"crossing with a vertical", {{0.3, 0.1}, {0.3, 9.7}}, {{-1.1, 0.7}, {5.9, 3.3}}, CGPoint {0.3, 1.22}},
        {"touching end to end", {{0, 0}, {1, 1}}, {{1, 1}, {2, 0}}, CGPoint {1, 1}},
        {"an end on the other's middle", {{0, 0}, {2, 0}}, {{1, 0}, {1, 3}}, CGPoint {1, 0}},
        {"parallel", {{0, 0}, {2, 2}}, {{0, 1}, {2, 3}}, std::nullopt},
        {"collinear and overlapping", {{0, 0}, {2, 0}}, {{1, 0}, {3, 0}}, std::nullopt},
        {"lines cross beyond the segments", {{0, 0}, {1, 1}}, {{3, 0}, {2, 1}}, std::nullopt},
        {"disjoint", {{0, 0}, {1, 0}}, {{0, 1}, {1, 2}}, std::nullopt},
        {"a point segment", {{1, 1}, {1, 1}}, {{0, 0}, {2, 2}}, std::nullopt},
    };
    for (const auto& c : cases) {
        auto forward = c.first.intersection(c.second);
        auto backward = c.second.intersection(c.first);
        ASSERT_EQ(forward.has_value(), c.expected.has_value()) << c.name;
        EXPECT_EQ(backward.has_value(), c.expected.has_value()) << c.name;
        if (c.expected) {
            EXPECT_NEAR(forward->x, c.expected->x, 1e-9) << c.name;
            EXPECT_NEAR(forward->y, c.expected->y, 1e-9) << c.name;
            EXPECT_NEAR(backward->x, c.expected->x, 1e-9) << c.name;
        }
    }
}

TEST(LineSegment, SegmentsOfCommands)
{
    auto segments = LineSegment::segments({PathCommand::line({5, 5}), PathCommand::move({0, 0}), PathCommand::line({10, 0}),
        PathCommand::line({10, 10}), PathCommand::close(), PathCommand::close()});
    EXPECT_EQ(segments,
        (std::vector<LineSegment> {{{0, 0}, {10, 0}}, {{10, 0}, {10, 10}}, {{10, 10}, {0, 0}}, {{10, 10}, {0, 0}}}));

    // Curves move the current point to their end point without a segment.
    CGPath path;
    path.move({0, 0});
    path.addQuadCurve({4, 0}, {2, 2});
    path.addLine({4, 4});
    EXPECT_EQ(lineSegments(path), (std::vector<LineSegment> {{{4, 0}, {4, 4}}}));
    EXPECT_EQ(std::hash<LineSegment> {}({{0, -0.0}, {1, 1}}), std::hash<LineSegment> {}({{0, 0}, {1, 1}}));
}
