#include "UtilsCore/Sources/Extensions/UIKit/UIEdgeInsets+Extensions.hpp"

#include "tests/support/VirtualMainLoop.hpp"

#include <gtest/gtest.h>

using namespace platform;

namespace {

constexpr UIEdgeInsets sample { 1, 2, 3, 4 };

} // namespace

TEST(UIEdgeInsetsExtensions, ArithmeticOnInsetsSizesAndRectangles)
{
    static_assert(edgeInsets(5) == UIEdgeInsets { 5, 5, 5, 5 });
    EXPECT_EQ(horizontal(sample), 6);
    EXPECT_EQ(vertical(sample), 4);
    EXPECT_EQ(adding(sample, sample), (UIEdgeInsets { 2, 4, 6, 8 }));
    EXPECT_EQ(scaled(sample, -0.5), (UIEdgeInsets { -0.5, -1, -1.5, -2 }));
    EXPECT_EQ(mirrored(sample), (UIEdgeInsets { 1, 4, 3, 2 }));
    EXPECT_EQ(reduced(CGSize { 5, 3 }, sample), (CGSize { -1, -1 })); // not clamped
    EXPECT_EQ(reduced(CGRect::fromXYWH(10, 20, 100, 50), UIEdgeInsets { 5, 6, 7, 8 }), CGRect::fromXYWH(16, 25, 86, 38));
}
