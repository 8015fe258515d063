#include "Sources/Common/Model/Riddle/DoodleBox.hpp"
#include "tests/support/RecordingErrorTracker.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using platform::CGRect;

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

} // namespace

TEST(DoodleBox, PlacesTheBoxInAFrame)
{
    struct Row {
        const char* what;
        DoodleBox box;
        CGRect frame;
        CGRect expected;
    };
    const Row rows[] = {
        { "fractions of an offset frame", { { 0.3, 0.8 }, { 0, 1 } }, CGRect::fromXYWH(10, 20, 200, 100),
            CGRect::fromXYWH(70, 20, 100, 100) },
        { "unbounded covers the frame and far beyond", DoodleBox::unbounded(), CGRect::fromXYWH(0, 0, 300, 200),
            CGRect::fromXYWH(-300000, -200000, 600000, 400000) },
        { "an inverted range has no width", { { -inf, -1500 }, { 0, 1 } }, CGRect::fromXYWH(0, 0, 100, 100),
            CGRect::fromXYWH(-100000, 0, 0, 100) },
        { "a frame of zero width", { { 0.2, 0.6 }, { 0, 1 } }, CGRect::fromXYWH(7, 0, 0, 50),
            CGRect::fromXYWH(7, 0, 0, 50) },
        { "a frame with a negative size is read standardised", { { 0, 0.5 }, { 0, 1 } },
            CGRect::fromXYWH(100, 100, -100, -50), CGRect::fromXYWH(0, 50, 50, 50) },
    };
    ScopedErrorTracker tracker;
    for (const auto& row : rows) {
        EXPECT_EQ(row.box.rect(row.frame), row.expected) << row.what;
    }
    EXPECT_EQ(tracker->count(), 0u);
}

TEST(DoodleBox, EveryNanBoundIsReportedAndReadsAsZero)
{
    ScopedErrorTracker tracker;
    const DoodleBox oneNan { { notANumber, 0.5 }, { 0, 1 } };
    EXPECT_EQ(oneNan.rect(CGRect::fromXYWH(0, 0, 100, 100)), CGRect::fromXYWH(0, 0, 50, 100));
    ASSERT_EQ(tracker->count(), 1u);
    EXPECT_EQ(tracker->domains().front(), "[Assertion]: Nan Doodle Box Value");

    tracker->clear();
    const DoodleBox allNan { { notANumber, notANumber }, { notANumber, notANumber } };
    EXPECT_EQ(allNan.rect(CGRect::fromXYWH(5, 5, 100, 100)), CGRect::fromXYWH(5, 5, 0, 0));
    EXPECT_EQ(tracker->count(), 4u);
}

TEST(DoodleBox, UnboundedIsMadeOnce)
{
    EXPECT_EQ(&DoodleBox::unbounded(), &DoodleBox::unbounded());
    EXPECT_EQ(DoodleBox::unbounded().x, DoodleBox::Range::unbounded());
    EXPECT_TRUE(std::isinf(DoodleBox::Range::unbounded().lowerBound));
    EXPECT_LT(DoodleBox::Range::unbounded().lowerBound, 0);
}
