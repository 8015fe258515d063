#include "UtilsCore/Sources/Extensions/CoreGraphics/CGPath+Extensions.hpp"

#include "UtilsCore/Sources/Extensions/Foundation/Codable+Extensions.hpp"
#include "UtilsCore/Sources/Extensions/Foundation/Optional+Extensions.hpp"
#include "tests/support/RecordingErrorTracker.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace platform;

namespace {

// A command as "kind p1 p2 ..." for comparisons and messages.
std::string describe(const PathCommand& command)
{
    std::string text = rawValue(command.base());
    for (const CGPoint& p : command.points()) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, " (%.4f, %.4f)", p.x, p.y);
        text += buffer;
    }
    return text;
}

std::vector<std::string> describe(const std::vector<PathCommand>& commands)
{
    std::vector<std::string> texts;
    for (const auto& command : commands)
        texts.push_back(describe(command));
    return texts;
}

CGPath unitSquare(bool clockwise)
{
    std::vector<CGPoint> corners {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    if (!clockwise)
        std::reverse(corners.begin(), corners.end());
    return polygonPath(corners, true);
}

} // namespace

TEST(PathCommand, ReadsPathElements)
{
    CGPath path;
    path.move({0, 0});
    path.addQuadCurve({20, 10}, {10, 0});
    path.addCurve({5, 5}, {1, 2}, {3, 4});
    path.closeSubpath();
    EXPECT_EQ(describe(commands(path)),
        (std::vector<std::string> {"move (0.0000, 0.0000)", "quadCurve (10.0000, 0.0000) (20.0000, 10.0000)",
            "curve (1.0000, 2.0000) (3.0000, 4.0000) (5.0000, 5.0000)", "close"}));
    EXPECT_EQ(commands(path)[1].firstPoint(), (CGPoint {10, 0}));
    EXPECT_FALSE(commands(path)[3].firstPoint());
    EXPECT_EQ(points(path).size(), 6u);
    // Built back from its commands, the path is the same.
    EXPECT_EQ(makePath(commands(path)), path);
}

TEST(PathCommand, JSONForm)
{
    auto json = nlohmann::json(PathCommand::quadCurve({10, 0}, {20, 10}));
    EXPECT_EQ(json, nlohmann::json::parse(R"({"points": [[10, 0], [20, 10]], "base": "quadCurve"})"));
    auto decode = [](const char* text) { return nlohmann::json::parse(text).get<PathCommand>(); };
    EXPECT_EQ(describe(decode(R"({"base": "line", "points": [[1, 2], [3, 4]]})")), "line (1.0000, 2.0000)");
    EXPECT_EQ(describe(decode(R"({"base": "close", "points": []})")), "close");
    EXPECT_THROW(decode(R"({"base": "curve", "points": [[0, 0], [1, 1]]})"), OptionalTypeError);
    EXPECT_THROW(decode(R"({"base": "close"})"), nlohmann::json::exception);
    EXPECT_THROW(decode(R"({"base": "arc", "points": []})"), nlohmann::json::exception);
    EXPECT_THROW(decode(R"({"base": "move", "points": [[1]]})"), nlohmann::json::exception);
    auto roundTrip = decodeJSON<PathCommand>(encodeJSON(PathCommand::curve({1, 2}, {3, 4}, {5, 6})));
    EXPECT_EQ(describe(roundTrip), "curve (1.0000, 2.0000) (3.0000, 4.0000) (5.0000, 6.0000)");
}

TEST(PathPolygonizer, ReplacesCurvesByLines)
{
    CGPath path;
    path.move({0, 0});
    path.addQuadCurve({20, 10}, {10, 0});
    EXPECT_EQ(describe(commands(polygonized(path, PathPolygonizer::Accuracy::low()))),
        (std::vector<std::string> {"move (0.0000, 0.0000)", "line (0.0000, 0.0000)", "line (6.6667, 1.1111)",
            "line (13.3333, 4.4444)", "line (20.0000, 10.0000)"}));
    EXPECT_EQ(PathPolygonizer::Accuracy::medium().capacity(), 10);
    EXPECT_EQ(PathPolygonizer::Accuracy::high().capacity(), 20);

    // A curve with no current point before it disappears.
    CGPath closed = unitSquare(true);
    closed.addQuadCurve({5, 5}, {3, 3}); // after the close: the platform keeps it, the polygoniser drops it
    auto out = commands(polygonized(closed, PathPolygonizer::Accuracy::low()));
    EXPECT_EQ(out.back().base(), PathCommand::Base::close);

    auto cubic = CubicCurveInterpolator().points(2, {0, 0}, {0, 10}, {10, 10}, {10, 0});
    ASSERT_EQ(cubic.size(), 3u);
    EXPECT_EQ(cubic[1], (CGPoint {5, 7.5}));
    auto single = QuadCurveInterpolator().points(0, {0, 0}, {1, 1}, {2, 0});
    ASSERT_EQ(single.size(), 1u); // t = 0 / 0
    EXPECT_TRUE(std::isnan(single[0].x));
}

TEST(PathPolygonizer, NegativeCapacityIsReportedAndCountsAsZero)
{
    ScopedErrorTracker tracker;
    CGPath path;
    path.move({0, 0});
    path.addQuadCurve({2, 0}, {1, 1});
    auto out = commands(polygonized(path, PathPolygonizer::Accuracy::custom(-5)));
    ASSERT_EQ(tracker->domains(), (std::vector<std::string> {"[Assertion]: Negative Polygonizer Capacity"}));
    ASSERT_EQ(out.size(), 2u); // the move and the one sample of a zero capacity
    EXPECT_EQ(out[1].base(), PathCommand::Base::line);
}

TEST(CGPathExtensions, PolygonsAndClosedSubpaths)
{
    EXPECT_TRUE(polygonPath({}, true).isEmpty());
    EXPECT_EQ(describe(commands(polygonPath({{1, 1}, {2, 2}}, false))),
        (std::vector<std::string> {"move (1.0000, 1.0000)", "line (2.0000, 2.0000)"}));

    CGPath path;
    path.move({0, 0}); // A
    path.addLine({1, 0}); // B
    path.closeSubpath();
    path.move({5, 5}); // C
    path.addLine({6, 5}); // D, never closed
    auto subpaths = closedSubpaths(path);
    ASSERT_EQ(subpaths.size(), 1u);
    EXPECT_EQ(describe(subpaths[0]), (std::vector<std::string> {"move (0.0000, 0.0000)", "line (1.0000, 0.0000)"}));
}

TEST(CGPathExtensions, AreaAndCentroid)
{
    ScopedErrorTracker tracker;
    EXPECT_EQ(signedArea(unitSquare(true), PathPolygonizer::Accuracy::medium()), 1);
    EXPECT_EQ(signedArea(unitSquare(false), PathPolygonizer::Accuracy::medium()), -1);
    EXPECT_EQ(area(unitSquare(false)), 1);
    EXPECT_EQ(centroid(unitSquare(true)), (CGPoint {0.5, 0.5}));
    EXPECT_EQ(centroid(unitSquare(false)), (CGPoint {0.5, 0.5}));
    EXPECT_EQ(tracker->count(), 0u);

    // A half disc from a quadratic curve: area and centroid of the polygonised form.
    CGPath dome;
    dome.move({-1, 0});
    dome.addQuadCurve({1, 0}, {0, 2});
    dome.closeSubpath();
    EXPECT_NEAR(area(dome, PathPolygonizer::Accuracy::high()), 4.0 / 3.0, 0.01);
    EXPECT_NEAR(centroid(dome, PathPolygonizer::Accuracy::high()).y, 0.4, 0.01);

    CGPath line = polygonPath({{0, 0}, {3, 3}}, false);
    EXPECT_EQ(centroid(line), (CGPoint {0, 0}));
    EXPECT_EQ(tracker->domains(), (std::vector<std::string> {"[Assertion]: Invalid Path Area"}));

    tracker->clear();
    CGPath broken = polygonPath({{0, 0}, {NAN, 1}, {1, 1}}, true);
    EXPECT_TRUE(std::isnan(signedArea(broken, PathPolygonizer::Accuracy::low())));
    EXPECT_EQ(tracker->domains(), (std::vector<std::string> {"[Assertion]: Nan Path Area"}));
}

TEST(CGPathExtensions, Copies)
{
    CGPath path = polygonPath({{1, 2}, {3, 4}}, false);
    EXPECT_EQ(points(scaled(path, 2)), (std::vector<CGPoint> {{2, 4}, {6, 8}}));
    EXPECT_EQ(points(translated(path, {10, -2})), (std::vector<CGPoint> {{11, 0}, {13, 2}}));
    EXPECT_EQ(points(transformed(path, CGAffineTransform::makeScale(-1, 1))), (std::vector<CGPoint> {{-1, 2}, {-3, 4}}));
    EXPECT_EQ(points(path), (std::vector<CGPoint> {{1, 2}, {3, 4}}));
}
