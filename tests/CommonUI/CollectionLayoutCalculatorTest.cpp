/*
 * Checks the item sizes that the calculators work out from a collection view's size, section
 * insets, spacing and scroll direction. A table drives most of the cases: each row builds a grid,
 * turns its layout type into a calculator, and compares the size and the number of reported
 * errors. Two smaller tests cover the names of the reports and a layout that has no collection
 * view.
 */
#include "Sources/Common/View/Collection/Layout/AspectedCollectionLayoutCalculator.hpp"
#include "Sources/Common/View/Collection/Layout/CollectionLayoutCalculatorType.hpp"
#include "Sources/Common/View/Collection/Layout/StaticCollectionLayoutCalculator.hpp"

#include "platform/ui/collections/UICollectionView.hpp"
#include "tests/support/RecordingErrorTracker.hpp"
#include "tests/support/UITestSupport.hpp"
#include "tests/support/VirtualMainLoop.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace platform;

namespace {

// A collection view of the given size over a flow layout, outside any window (so no
// safe area).
struct Grid {
    // The layout comes from its member initializer, so it exists before this body runs and is
    // fully configured by the time the view is made over it.
    Grid(CGSize size, UIEdgeInsets sectionInset, CGFloat spacing, UICollectionViewScrollDirection direction)
    {
        layout->setSectionInset(sectionInset);
        layout->setMinimumInteritemSpacing(spacing);
        layout->setScrollDirection(direction);
        view = UICollectionView::create(CGRect::fromXYWH(0, 0, size.width, size.height), layout);
    }
    std::shared_ptr<UICollectionViewFlowLayout> layout = UICollectionViewFlowLayout::create();
    std::shared_ptr<UICollectionView> view;
};

constexpr auto vertical = UICollectionViewScrollDirection::vertical;
constexpr auto horizontal = UICollectionViewScrollDirection::horizontal;
constexpr CGFloat notANumber = std::numeric_limits<CGFloat>::quiet_NaN();

} // namespace

TEST(CollectionLayoutCalculatorTest, ItemSizes)
{
    VirtualMainLoop loop;
    struct Row {
        const char* what;
        CGSize collection;
        UIEdgeInsets sectionInset;
        CGFloat spacing;
        UICollectionViewScrollDirection direction;
        // The three values of Aspected are the ratio of width to height, the number of columns,
        // and the points added along the scroll direction: to the height when vertical, to the
        // width when horizontal.
        CollectionLayoutCalculatorType type;
        CGSize expected;
        std::size_t reports;
    };
    using Type = CollectionLayoutCalculatorType;
    // Insets and the gaps between columns come off first, then the rest is divided. The gallery:
    // 375 - 40 = 335, less one gap of 15 is 320, so 160 each. Horizontal: (300 - 10) / 2 = 145
    // high, and 145 * 0.5 + 20 = 92.5 wide. The caption: (330 - 2 * 30) / 3 = 90 wide and 90 + 24
    // = 114 high. With 20 points and two gaps of 15 the rest is negative, and the size stops at
    // zero.
    const Row rows[] = {
        { "the gallery on a phone: 335 wide, two columns", { 375, 600 }, { 0, 20, 0, 20 }, 15, vertical,
            { Type::Aspected { 1, 2, 0 } }, { 160, 160 }, 0 },
        { "horizontal: 300 high, two columns, ratio 0.5, 20 more", { 500, 300 }, { }, 10, horizontal,
            { Type::Aspected { 0.5, 2, 20 } }, { 92.5, 145 }, 0 },
        { "a caption below square cards", { 330, 600 }, { }, 30, vertical, { Type::Aspected { 1, 3, 24 } }, { 90, 114 }, 0 },
        { "less room than the spacings", { 20, 600 }, { }, 15, vertical, { Type::Aspected { 1, 3, 0 } }, { 0, 0 }, 0 },
        { "no columns: taken as one", { 200, 600 }, { }, 15, vertical, { Type::Aspected { 2, 0, 0 } }, { 200, 100 }, 1 },
        { "negative columns: taken as one", { 200, 600 }, { }, 15, vertical, { Type::Aspected { 2, -3, 0 } }, { 200, 100 }, 1 },
        { "a zero ratio gives no item", { 200, 600 }, { }, 15, vertical, { Type::Aspected { 0, 2, 0 } }, { 0, 0 }, 1 },
        { "a negative ratio gives no item", { 200, 600 }, { }, 15, vertical, { Type::Aspected { -1, 2, 0 } }, { 0, 0 }, 1 },
        { "a ratio that is not a number gives no item", { 200, 600 }, { }, 15, vertical,
            { Type::Aspected { notANumber, 2, 0 } }, { 0, 0 }, 1 },
        { "a static row 44 tall, as wide as there is room", { 390, 800 }, { 0, 16, 0, 16 }, 10, vertical,
            { Type::Static { std::nullopt, 44 } }, { 358, 44 }, 0 },
        { "a static size", { 390, 800 }, { }, 10, vertical, { Type::Static { 100, 50 } }, { 100, 50 }, 0 },
        { "full screen: the whole room", { 390, 800 }, { 10, 20, 30, 40 }, 10, vertical, { Type::Fullscreen {} },
            { 330, 760 }, 0 },
    };
    for (const Row& row : rows) {
        // Has to exist before the calculator is made, because bad values are already reported on
        // construction.
        ScopedErrorTracker tracker;
        Grid grid(row.collection, row.sectionInset, row.spacing, row.direction);
        const CGSize size = row.type.calculator()->itemSize(*grid.layout);
        EXPECT_EQ(describe(size), describe(row.expected)) << row.what;
        EXPECT_EQ(tracker->count(), row.reports) << row.what;
    }
}

TEST(CollectionLayoutCalculatorTest, BadValuesAreReportedByName)
{
    ScopedErrorTracker tracker;
    AspectedCollectionLayoutCalculator columns(1, 0, 0);
    // The zero is replaced on construction, so later divisions by the column count see one.
    EXPECT_EQ(columns.columns(), 1);
    AspectedCollectionLayoutCalculator ratio(0, 2, 0);
    // The reports come in the order in which the two calculators were built, without an item size
    // being asked for.
    EXPECT_EQ(tracker->domains(), (std::vector<std::string> { "[Assertion]: Invalid Columns Number", "[Assertion]: Invalid Ratio" }));
}

TEST(CollectionLayoutCalculatorTest, NothingWithoutACollectionView)
{
    auto layout = UICollectionViewFlowLayout::create();
    // Without a view there is no room to divide, so the size is zero. A static height does not
    // depend on the room and stays 44; only the open width falls to zero.
    EXPECT_EQ(describe(AspectedCollectionLayoutCalculator(1, 2, 0).itemSize(*layout)), describe(CGSize { 0, 0 }));
    EXPECT_EQ(describe(StaticCollectionLayoutCalculator(std::nullopt, 44).itemSize(*layout)), describe(CGSize { 0, 44 }));
}
