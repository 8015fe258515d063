#include "platform/graphics/CGAffineTransform.hpp"
#include "tests/support/Geometry.hpp"

#include <cmath>
#include <gtest/gtest.h>

using namespace platform;

namespace {
} // namespace

TEST(CGRect, StandardisesNegativeSizes)
{
    CGRect r = rect(10, 20, -4, -6);
    EXPECT_EQ(r.standardized(), rect(6, 14, 4, 6));
    EXPECT_EQ(r.minX(), 6);
    EXPECT_EQ(r.maxY(), 20);
    EXPECT_EQ(r.width(), 4);
    EXPECT_EQ(r.midY(), 17);
    EXPECT_EQ(r.size.width, -4); // the stored size stays
}

TEST(CGRect, NullRectangle)
{
    CGRect null = CGRect::null();
    EXPECT_TRUE(null.isNull());
    EXPECT_TRUE(null.isEmpty());
    EXPECT_FALSE(rect(0, 0, 0, 0).isNull());
    EXPECT_TRUE(rect(0, 0, 0, 5).isEmpty());
    // A null operand adds nothing to a union.
    EXPECT_EQ(null.united(rect(1, 2, 3, 4)), rect(1, 2, 3, 4));
    EXPECT_EQ(rect(1, 2, -3, 4).united(null), rect(-2, 2, 3, 4));
    EXPECT_TRUE(null.united(null).isNull());
    EXPECT_TRUE(null.intersection(rect(0, 0, 1, 1)).isNull());
}

TEST(CGRect, UnionAndIntersection)
{
    struct Case {
        CGRect a, b, united, intersection;
    };
    const Case cases[] = {
        // overlapping
        {rect(0, 0, 10, 10), rect(5, 5, 10, 10), rect(0, 0, 15, 15), rect(5, 5, 5, 5)},
        // touching along an edge: an empty rectangle on the shared edge, not null
        {rect(0, 0, 10, 10), rect(10, 0, 5, 10), rect(0, 0, 15, 10), rect(10, 0, 0, 10)},
        // one inside the other
        {rect(0, 0, 10, 10), rect(2, 3, 4, 5), rect(0, 0, 10, 10), rect(2, 3, 4, 5)},
        // negative sizes are standardised first
        {rect(10, 10, -10, -10), rect(5, 5, 10, 10), rect(0, 0, 15, 15), rect(5, 5, 5, 5)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a.united(c.b), c.united);
        EXPECT_EQ(c.a.intersection(c.b), c.intersection);
        EXPECT_TRUE(c.a.intersects(c.b));
    }
    // disjoint
    EXPECT_TRUE(rect(0, 0, 1, 1).intersection(rect(2, 2, 1, 1)).isNull());
    EXPECT_FALSE(rect(0, 0, 1, 1).intersects(rect(2, 2, 1, 1)));
}

TEST(CGRect, Containment)
{
    CGRect outer = rect(0, 0, 10, 10);
    struct Case {
        CGRect inner;
        bool contained;
    };
    const Case cases[] = {
        {rect(2, 2, 3, 3), true},
        {rect(0, 0, 10, 10), true},  // itself: touching edges are inside
        {rect(0, 5, 10, 5), true},   // sharing three edges
        {rect(10, 10, 0, 0), true},  // an empty rectangle on the corner
        {rect(-1, 0, 5, 5), false},  // out on the left
        {rect(5, 5, 6, 1), false},   // out on the right by one
        {rect(5, 5, -6, 1), false},  // the same after standardising... (−1 ... 5)
        {CGRect::null(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(outer.contains(c.inner), c.contained) << c.inner.origin.x << "," << c.inner.origin.y;
    EXPECT_FALSE(CGRect::null().contains(rect(0, 0, 0, 0)));

    // Points: the minimum edges are inside, the maximum edges are not.
    EXPECT_TRUE(outer.contains(CGPoint {0, 0}));
    EXPECT_TRUE(outer.contains(CGPoint {9.999, 5}));
    EXPECT_FALSE(outer.contains(CGPoint {10, 5}));
    EXPECT_FALSE(rect(0, 0, 0, 10).contains(CGPoint {0, 1}));
}

TEST(CGRect, InsetsAndOffsets)
{
    EXPECT_EQ(rect(0, 0, 10, 10).insetBy(2, 3), rect(2, 3, 6, 4));
    EXPECT_TRUE(rect(0, 0, 10, 10).insetBy(6, 0).isNull());
    EXPECT_EQ(rect(10, 20, 100, 50).inset({6, 5, 8, 7}), rect(15, 26, 88, 36));
    EXPECT_EQ(rect(1, 2, 3, 4).offsetBy(1, -1), rect(2, 1, 3, 4));
    EXPECT_EQ(rect(0.5, 0.2, 1, 1).integral(), rect(0, 0, 2, 2));
}

TEST(CGAffineTransform, ComposesInThePlatformOrder)
{
    // translatedBy puts the translation before the existing scale: (1, 1) + (10, 0), then × 2.
    auto t = CGAffineTransform::makeScale(2, 2).translatedBy(10, 0);
    EXPECT_EQ(t.apply(CGPoint {1, 1}), (CGPoint {22, 2}));
    // concatenating applies the receiver first.
    auto u = CGAffineTransform::makeScale(2, 2).concatenating(CGAffineTransform::makeTranslation(10, 0));
    EXPECT_EQ(u.apply(CGPoint {1, 1}), (CGPoint {12, 2}));

    auto r = CGAffineTransform::makeRotation(M_PI / 2);
    CGPoint turned = r.apply(CGPoint {1, 0});
    EXPECT_NEAR(turned.x, 0, 1e-12);
    EXPECT_NEAR(turned.y, 1, 1e-12);

    auto m = CGAffineTransform {2, 1, -1, 3, 5, 7};
    CGPoint p = m.inverted().apply(m.apply(CGPoint {3, -4}));
    EXPECT_NEAR(p.x, 3, 1e-12);
    EXPECT_NEAR(p.y, -4, 1e-12);
    // A singular transform comes back unchanged.
    EXPECT_EQ(CGAffineTransform::makeScale(0, 1).inverted(), CGAffineTransform::makeScale(0, 1));
    EXPECT_EQ(m.apply(CGSize {1, 0}), (CGSize {2, 1})); // sizes ignore the translation
    EXPECT_EQ(CGAffineTransform::makeScale(2, -1).apply(rect(1, 1, 2, 2)), rect(2, -3, 4, 2));
}
