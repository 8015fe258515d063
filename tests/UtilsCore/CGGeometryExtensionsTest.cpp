#include "UtilsCore/Sources/Extensions/CoreGraphics/CGGeometry+Extensions.hpp"
#include "tests/support/Geometry.hpp"

#include <gtest/gtest.h>
#include <limits>
#include <unordered_set>

using namespace platform;

namespace {
constexpr CGFloat eps = std::numeric_limits<double>::epsilon();
} // namespace

TEST(CGGeometryExtensions, AspectFitRectangles)
{
    struct Case {
        const char* name;
        CGRect content, container, expected;
    };
    const Case cases[] = {
        {"wide content", rect(7, 7, 200, 100), rect(10, 20, 100, 100), rect(10, 45, 100, 50)},
        {"degenerate content keeps scale 1", rect(0, 0, 0, 0), rect(0, 0, 100, 50), rect(50, 25, 0, 0)},
        {"degenerate container gives scale 0", rect(0, 0, 10, 10), rect(0, 0, 0, 50), rect(0, 25, 0, 0)},
        {"a zero side beside a real one", rect(0, 0, 0, 10), rect(0, 0, 100, 100), rect(50, 0, 0, 100)},
        {"tall content", rect(0, 0, 10, 40), rect(0, 0, 100, 100), rect(37.5, 0, 25, 100)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(aspectFitRect(c.content, c.container), c.expected) << c.name;
    EXPECT_EQ(aspectFillRect(rect(0, 0, 200, 100), rect(0, 0, 100, 100)), rect(-50, 0, 200, 100));
}

TEST(CGGeometryExtensions, FitAndFillScalesAreAsymmetricOnDegenerateInput)
{
    EXPECT_EQ(aspectFitScale({0, 10}, {100, 100}), 10);
    EXPECT_EQ(aspectFitScale({1, 1}, {eps / 2, 5}), 0);
    EXPECT_EQ(aspectFillScale({0, 10}, {100, 100}), 1);
    EXPECT_EQ(aspectFillScale({200, 100}, {100, 100}), 1.0);
    EXPECT_EQ(aspectFillScale({10, 10}, {0, 0}), 0);
    EXPECT_EQ(aspectFit(CGSize {20, 10}, {10, 10}), (CGSize {10, 5}));
    EXPECT_EQ(aspectFill(CGSize {20, 10}, {10, 10}), (CGSize {20, 10}));

    EXPECT_FALSE(aspectRatio({3, 0}));
    EXPECT_FALSE(aspectRatio({-1, 2}));
    EXPECT_EQ(aspectRatio({4, 2}), 2);
    EXPECT_FALSE(isDegenerate({eps, eps})); // exactly epsilon is not below it
    EXPECT_TRUE(isDegenerate({eps / 2, 1}));
}

TEST(CGGeometryExtensions, PointsAndSizes)
{
    EXPECT_EQ((CGPoint {5, 7} - CGPoint {2, 3}), (CGPoint {3, 4}));
    EXPECT_EQ((CGSize {1, 2} + CGSize {3, 4}) * 2, (CGSize {8, 12}));
    EXPECT_EQ(-(CGPoint {1, -2}), (CGPoint {-1, 2}));
    EXPECT_EQ(abs(CGPoint {-1, 2}), (CGPoint {1, 2}));
    EXPECT_EQ(distance({0, 0}, {3, 4}), 5);
    EXPECT_EQ(rounded(CGSize {2.5, -2.5}), (CGSize {3, -3}));
    EXPECT_EQ(half({3, 5}), (CGSize {1.5, 2.5}));
    EXPECT_EQ(minSide(CGSize {3, -1}), -1);

    struct Rounding {
        FloatingPointRoundingRule rule;
        CGPoint expected; // of (2.5, -1.5)
    };
    const Rounding roundings[] = {
        {FloatingPointRoundingRule::toNearestOrAwayFromZero, {3, -2}},
        {FloatingPointRoundingRule::toNearestOrEven, {2, -2}},
        {FloatingPointRoundingRule::up, {3, -1}},
        {FloatingPointRoundingRule::down, {2, -2}},
        {FloatingPointRoundingRule::towardZero, {2, -1}},
        {FloatingPointRoundingRule::awayFromZero, {3, -2}},
    };
    for (const auto& r : roundings)
        EXPECT_EQ(rounded(CGPoint {2.5, -1.5}, r.rule), r.expected) << static_cast<int>(r.rule);

    // Fractions of a rectangle, and back; the rectangle's sides count as absolute values.
    CGRect frame = rect(10, 20, -100, 50);
    CGPoint fraction = relative(CGPoint {-40, 30}, frame);
    EXPECT_EQ(fraction, (CGPoint {0.5, 0.2}));
    EXPECT_EQ(absolute(fraction, frame), (CGPoint {-40, 30}));
    EXPECT_EQ(absolute(0.5, rect(0, 0, -10, 40)), 5);
    EXPECT_EQ(relative(5.0, rect(0, 0, 10, 40)), 0.5);
}

TEST(CGGeometryExtensions, RotationKeepsTheCentre)
{
    CGPoint centre {3, -2};
    for (CGFloat angle : {0.0, 0.5, M_PI, -2.0, 7.0})
        EXPECT_EQ(rotated(centre, centre, angle), centre);
    CGPoint turned = rotated({4, -2}, centre, M_PI / 2);
    EXPECT_NEAR(turned.x, 3, 1e-12);
    EXPECT_NEAR(turned.y, -1, 1e-12);
    EXPECT_NEAR(rotationScale({10, 20}, M_PI / 2), 2, 1e-12);
    EXPECT_NEAR(scaled(CGSize {10, 20}, M_PI / 2, ScaleMode::fit).width, 5, 1e-12);
    EXPECT_NEAR(scaled(CGSize {10, 20}, M_PI / 2, ScaleMode::fill).height, 40, 1e-12);
}

TEST(CGGeometryExtensions, Rectangles)
{
    EXPECT_EQ(makeRect(CGSize {3, 4}), rect(0, 0, 3, 4));
    EXPECT_EQ(makeRect(CGPoint {5, 5}, CGSize {4, 2}), rect(3, 4, 4, 2));
    EXPECT_EQ(center(rect(0, 0, 10, 20)), (CGPoint {5, 10}));
    EXPECT_EQ(maxSide(rect(0, 0, -30, 20)), 20); // stored sides
    EXPECT_EQ(rect(1, 2, 3, 4) * 2, rect(2, 4, 6, 8));
    auto c = corners(rect(0, 0, 2, 1));
    EXPECT_EQ(c[1], (CGPoint {0, 1}));
    EXPECT_EQ(c[3], (CGPoint {2, 0}));
    EXPECT_EQ(cornerDistance(rect(0, 0, 2, 1), rect(3, 4, 2, 1)), 20);
    EXPECT_EQ(offset(rect(0, 0, 1, 1), {2, 3}), rect(2, 3, 1, 1));
    EXPECT_EQ(centered(rect(99, 99, 10, 20), rect(0, 0, 100, 100)), rect(45, 40, 10, 20));

    EXPECT_TRUE(transform(rect(0, 0, 0, 5), rect(0, 0, 10, 10)).isIdentity());
    EXPECT_TRUE(transform(rect(0, 0, 5, 5), rect(0, 0, 10, 0)).isIdentity());
    CGAffineTransform t = transform(rect(0, 0, 10, 10), rect(20, 20, 20, 40));
    EXPECT_EQ(t, (CGAffineTransform {2, 0, 0, 4, 25, 35}));
}

TEST(CGGeometryExtensions, Transforms)
{
    CGAffineTransform t = CGAffineTransform::makeRotation(M_PI / 6).scaledBy(2, 3);
    auto [sx, sy] = scale(t);
    EXPECT_NEAR(sx, std::hypot(t.a, t.c), 1e-12);
    EXPECT_NEAR(sy, std::hypot(t.b, t.d), 1e-12);
    EXPECT_NEAR(rotationAngle(CGAffineTransform::makeRotation(0.3)), 0.3, 1e-12);
    EXPECT_EQ(appendingTranslation(CGAffineTransform::makeScale(2, 2), 5, 0).apply(CGPoint {1, 1}), (CGPoint {7, 2}));
    CGAffineTransform moved = withTranslation(CGAffineTransform {2, 0, 0, 2, 9, 9}, 1, -1);
    EXPECT_EQ(moved, (CGAffineTransform {2, 0, 0, 2, 1, -1}));
}

TEST(CGGeometryExtensions, EqualValuesHashAlike)
{
    EXPECT_EQ(std::hash<CGPoint> {}({0.0, 1}), std::hash<CGPoint> {}({-0.0, 1}));
    EXPECT_EQ(std::hash<CGRect> {}(rect(-0.0, 0, 1, -0.0)), std::hash<CGRect> {}(rect(0, 0, 1, 0)));
    // A point and a size of the same numbers share the implementation.
    EXPECT_EQ(std::hash<CGPoint> {}({1, 2}), std::hash<CGSize> {}({1, 2}));
    std::unordered_set<CGPoint> points {{1, 2}, {2, 1}, {1, 2}};
    EXPECT_EQ(points.size(), 2u);
}
