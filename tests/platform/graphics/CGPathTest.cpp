#include "platform/graphics/CGPath.hpp"

#include <gtest/gtest.h>

using namespace platform;

TEST(CGPath, ElementsNeedACurrentPoint)
{
    CGPath path;
    path.addLine({1, 1}); // ignored: no current point
    path.closeSubpath();  // ignored
    EXPECT_TRUE(path.isEmpty());
    path.move({0, 0});
    path.addLine({10, 0});
    path.addQuadCurve({10, 10}, {20, 5});
    path.closeSubpath();
    ASSERT_EQ(path.elements().size(), 4u);
    EXPECT_EQ(path.elements()[2].type, CGPathElementType::addQuadCurveToPoint);
    EXPECT_EQ(path.elements()[2].points[0], (CGPoint {20, 5})); // control first
    EXPECT_EQ(path.elements()[2].points[1], (CGPoint {10, 10}));
    EXPECT_EQ(path.currentPoint(), (CGPoint {0, 0})); // back at the subpath's start
}

TEST(CGPath, BoundingBoxesOfCurves)
{
    struct Case {
        const char* name;
        CGPath path;
        CGRect tight;
        CGRect controls;
    };
    auto quad = [] {
        CGPath p;
        p.move({0, 0});
        p.addQuadCurve({20, 0}, {10, 10}); // peak at y = 5
        return p;
    }();
    auto cubic = [] {
        CGPath p;
        p.move({0, 0});
        p.addCurve({30, 0}, {0, 40}, {30, 40}); // peak at y = 30
        return p;
    }();
    auto closedAfterCurve = [&] {
        CGPath p = quad;
        p.closeSubpath();
        p.addQuadCurve({0, -20}, {-10, -10}); // continues from the start after the close
        return p;
    }();
    const Case cases[] = {
        {"quad", quad, CGRect::fromXYWH(0, 0, 20, 5), CGRect::fromXYWH(0, 0, 20, 10)},
        {"cubic", cubic, CGRect::fromXYWH(0, 0, 30, 30), CGRect::fromXYWH(0, 0, 30, 40)},
        {"after close", closedAfterCurve, CGRect::fromXYWH(-5, -20, 25, 25), CGRect::fromXYWH(-10, -20, 30, 30)},
        {"lines", CGPath::rect(CGRect::fromXYWH(1, 2, 3, 4)), CGRect::fromXYWH(1, 2, 3, 4), CGRect::fromXYWH(1, 2, 3, 4)},
        {"empty", CGPath(), CGRect::null(), CGRect::null()},
    };
    for (const auto& c : cases) {
        CGRect tight = c.path.boundingBox();
        EXPECT_EQ(tight.isNull(), c.tight.isNull()) << c.name;
        EXPECT_EQ(c.path.controlPointBoundingBox(), c.controls) << c.name;
        if (tight.isNull())
            continue;
        EXPECT_NEAR(tight.minX(), c.tight.minX(), 1e-9) << c.name;
        EXPECT_NEAR(tight.minY(), c.tight.minY(), 1e-9) << c.name;
        EXPECT_NEAR(tight.width(), c.tight.width(), 1e-9) << c.name;
        EXPECT_NEAR(tight.height(), c.tight.height(), 1e-9) << c.name;
    }
}

TEST(CGPath, TransformedCopies)
{
    CGPath path;
    path.move({1, 2});
    path.addCurve({3, 4}, {5, 6}, {7, 8});
    CGPath moved = path.transformed(CGAffineTransform::makeTranslation(10, 0).scaledBy(2, 2));
    EXPECT_EQ(moved.elements()[0].points[0], (CGPoint {12, 4}));
    EXPECT_EQ(moved.elements()[1].points[2], (CGPoint {16, 8}));
    EXPECT_EQ(moved.elements()[1].points[0], (CGPoint {20, 12}));
    EXPECT_EQ(path.elements()[0].points[0], (CGPoint {1, 2})); // the original is untouched
}
