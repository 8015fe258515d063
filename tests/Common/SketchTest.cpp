#include "Sources/Common/Model/Sketch/SketchState.hpp"
#include "Sources/Common/Model/Sketch/StrokeSampler.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using platform::CGPath;
using platform::CGPathElement;
using platform::CGPathElementType;
using platform::CGPoint;
using platform::Date;

namespace {

// The path as (type, end point) pairs, with the control point of quadratic curves.
struct Command {
    CGPathElementType type;
    CGPoint to;
    CGPoint control {};

    friend bool operator==(const Command&, const Command&) = default;
};

std::vector<Command> commands(const CGPath& path)
{
    std::vector<Command> result;
    for (const CGPathElement& element : path.elements()) {
        if (element.type == CGPathElementType::addQuadCurveToPoint)
            result.push_back({element.type, element.points[1], element.points[0]});
        else
            result.push_back({element.type, element.points[0]});
    }
    return result;
}

constexpr auto move = CGPathElementType::moveToPoint;
constexpr auto line = CGPathElementType::addLineToPoint;
constexpr auto quad = CGPathElementType::addQuadCurveToPoint;

Shape shape(std::vector<CGPoint> points) { return Shape {points, platform::UIColor::black(), 3}; }

} // namespace

TEST(Shape, SmoothsThePointsFromMidpointToMidpoint)
{
    struct Row {
        const char* what;
        std::vector<CGPoint> points;
        std::vector<Command> expected;
    };
    const Row rows[] = {
        {"no points", {}, {}},
        {"a tap is a zero-length line, a round dot", {{5, 5}}, {{move, {5, 5}}, {line, {5, 5}}, {line, {5, 5}}}},
        {"two points are straight segments", {{0, 0}, {10, 0}},
            {{move, {0, 0}}, {line, {0, 0}}, {line, {0, 0}}, {line, {10, 0}}}},
        {"three points on a line bend only at the start", {{0, 0}, {10, 10}, {20, 20}},
            {{move, {0, 0}}, {line, {0, 0}}, {quad, {5, 5}, {0, 0}}, {line, {15, 15}}, {line, {20, 20}}}},
        {"a corner bends through the kept point", {{0, 0}, {10, 0}, {10, 10}},
            {{move, {0, 0}}, {line, {0, 0}}, {quad, {5, 0}, {0, 0}}, {quad, {10, 5}, {10, 0}}, {line, {10, 10}}}},
        {"vertical runs are straight", {{0, 0}, {0, 10}, {0, 20}, {0, 30}},
            {{move, {0, 0}}, {line, {0, 0}}, {quad, {0, 5}, {0, 0}}, {line, {0, 15}}, {line, {0, 25}}, {line, {0, 30}}}},
        // Slopes 1 and 1.005 differ by less than 0.01; 1 and 1.02 do not.
        {"nearly straight counts as straight", {{0, 0}, {100, 100}, {200, 200.5}},
            {{move, {0, 0}}, {line, {0, 0}}, {quad, {50, 50}, {0, 0}}, {line, {150, 150.25}}, {line, {200, 200.5}}}},
        {"a slight bend is curved", {{0, 0}, {100, 100}, {200, 202}},
            {{move, {0, 0}}, {line, {0, 0}}, {quad, {50, 50}, {0, 0}}, {quad, {150, 151}, {100, 100}}, {line, {200, 202}}}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(commands(shape(row.points).path()), row.expected) << row.what;
}

TEST(SketchState, PathsListTheStrokeInProgressFirst)
{
    SketchState sketch;
    EXPECT_EQ(sketch.currentShape, Shape::empty());
    EXPECT_TRUE(sketch.paths().empty());

    Shape first = shape({{0, 0}, {10, 0}});
    Shape second = shape({{0, 10}});
    Shape drawing = shape({{0, 20}, {5, 20}, {9, 25}});
    sketch.shapes = {first, second};
    sketch.currentShape = drawing;
    sketch.isDrawing = true;
    EXPECT_EQ(sketch.paths(), (std::vector<CGPath> {drawing.path(), first.path(), second.path()}));

    sketch.shapes.push_back(drawing);
    sketch.currentShape = shape({});
    EXPECT_EQ(sketch.paths(), (std::vector<CGPath> {first.path(), second.path(), drawing.path()}));
}

TEST(StrokeSampler, KeepsPointsAtLeastTwoAndAHalfPointsApart)
{
    struct Row {
        const char* what;
        CGPoint to;
        bool kept;
    };
    const Row rows[] = {
        {"2.4 points away", {2.4, 0}, false},
        {"exactly 2.5 points away", {2.5, 0}, true},
        {"diagonally 2.5 points away", {1.5, 2}, true},
        {"back on the start", {0, 0}, false},
    };
    for (const Row& row : rows) {
        StrokeSampler sampler;
        sampler.begin({0, 0}, Date {100});
        auto movement = sampler.move(row.to, Date {101});
        ASSERT_TRUE(movement) << row.what;
        EXPECT_EQ(movement->keptPoint, row.kept) << row.what;
        EXPECT_EQ(sampler.samples().size(), row.kept ? 2u : 1u) << row.what;
        // Kept or not, the stamp is renewed and the loudness set.
        EXPECT_EQ(sampler.stamp(), (StrokeSampler::Stamp {Date {101}, row.to})) << row.what;
        EXPECT_TRUE(movement->volume) << row.what;
    }
}

TEST(StrokeSampler, DistanceIsMeasuredFromTheLastKeptPoint)
{
    StrokeSampler sampler;
    sampler.begin({0, 0}, Date {0});
    sampler.move({2, 0}, Date {1}); // not kept
    sampler.move({2.5, 0}, Date {2}); // 2.5 from the kept start, not 0.5 from the last event
    EXPECT_EQ(sampler.samples(), (std::vector<CGPoint> {{0, 0}, {2.5, 0}}));
}

TEST(StrokeSampler, MovementWithoutAStrokeChangesNothing)
{
    StrokeSampler sampler(Date {5});
    EXPECT_FALSE(sampler.move({10, 10}, Date {6}));
    EXPECT_TRUE(sampler.samples().empty());
    EXPECT_EQ(sampler.stamp(), (StrokeSampler::Stamp {Date {5}, {0, 0}}));

    sampler.begin({1, 1}, Date {7});
    sampler.end();
    EXPECT_TRUE(sampler.samples().empty());
    EXPECT_FALSE(sampler.move({10, 10}, Date {8}));
}

TEST(StrokeSampler, LoudnessFollowsTheSpeedAndIsNeverNaN)
{
    struct Row {
        const char* what;
        double distance;
        double seconds;
        std::optional<float> volume;
    };
    const Row rows[] = {
        {"slower than 30 points per second", 20, 1, 0.0f},
        {"exactly 30 points per second", 30, 1, 0.0f},
        {"930 points per second", 93, 0.1, 0.5f},
        {"1830 points per second", 1830, 1, 1.0f},
        {"faster", 5000, 1, 1.0f},
        {"no move, no time", 0, 0, std::nullopt},
        {"a move with no time", 10, 0, std::nullopt},
        {"a clock that went back", 10, -1, std::nullopt},
    };
    for (const Row& row : rows) {
        std::optional<float> volume = StrokeSampler::volume(row.distance, row.seconds);
        ASSERT_EQ(volume.has_value(), row.volume.has_value()) << row.what;
        if (volume) {
            EXPECT_FALSE(std::isnan(*volume)) << row.what;
            EXPECT_NEAR(*volume, *row.volume, 1e-6) << row.what;
        }
    }

    StrokeSampler sampler;
    sampler.begin({0, 0}, Date {3});
    auto sameTime = sampler.move({10, 0}, Date {3});
    ASSERT_TRUE(sameTime);
    EXPECT_TRUE(sameTime->keptPoint);
    EXPECT_FALSE(sameTime->volume);
}

TEST(StrokeSampler, PositionsThatAreNotFiniteAreDropped)
{
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    const CGPoint notFinite[] = {{nan, 0}, {0, nan}, {inf, 0}, {0, -inf}};
    for (CGPoint point : notFinite) {
        // A touch at such a position begins no stroke.
        StrokeSampler idle(Date {1});
        idle.begin(point, Date {2});
        EXPECT_TRUE(idle.samples().empty());
        EXPECT_FALSE(idle.move({10, 10}, Date {3}));

        // During a stroke it is neither kept nor measured, and the stroke goes on from the
        // last real position.
        StrokeSampler sampler;
        sampler.begin({0, 0}, Date {10});
        auto movement = sampler.move(point, Date {11});
        ASSERT_TRUE(movement);
        EXPECT_FALSE(movement->keptPoint);
        EXPECT_FALSE(movement->volume);
        EXPECT_EQ(sampler.stamp(), (StrokeSampler::Stamp {Date {10}, {0, 0}}));
        sampler.move({3, 0}, Date {12});
        EXPECT_EQ(sampler.samples(), (std::vector<CGPoint> {{0, 0}, {3, 0}}));
    }
}
