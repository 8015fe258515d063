#include "UtilsCore/Sources/Extensions/Foundation/Numeric+Extensions.hpp"

#include "tests/support/RecordingErrorTracker.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>

TEST(Clamped, TableOfCases)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double value, from, to, expected;
        std::size_t reports;
    };
    const Case cases[] = {
        { 5, 0, 3, 3, 0 },    // above the range
        { -1, 0, 3, 0, 0 },   // below the range
        { 2, 0, 3, 2, 0 },    // inside
        { 3, 0, 3, 3, 0 },    // on the upper edge
        { 5, 3, 0, 0, 1 },    // inverted range: reported, result is the upper bound
        { -7, 3, 0, 0, 1 },   // inverted range from below: still the upper bound
        { 1, 1, 1, 1, 0 },    // empty range
        { nan, 0, 1, nan, 0 } // NaN comes back unchanged
    };
    for (const auto& c : cases) {
        ScopedErrorTracker tracker;
        const double result = clamped(c.value, c.from, c.to);
        if (std::isnan(c.expected))
            EXPECT_TRUE(std::isnan(result));
        else
            EXPECT_EQ(result, c.expected) << c.value << " in " << c.from << "..." << c.to;
        EXPECT_EQ(tracker->count(), c.reports);
        if (c.reports) {
            EXPECT_EQ(tracker->errors()[0].domain(), "[Assertion]: Invalid Clamp Range");
            EXPECT_EQ(tracker->errors()[0].userInfo().at("message"), "`to` should be greater than `from`");
        }
    }
}

TEST(IsBetween, EitherOrderEndsIncluded)
{
    EXPECT_TRUE(isBetween(2, 3, 1));
    EXPECT_TRUE(isBetween(3, 1, 3));
    EXPECT_FALSE(isBetween(4, 1, 3));
    EXPECT_FALSE(isBetween(0, 3, 1));
}

TEST(Times, CountsAndStopsOnError)
{
    int runs = 0;
    times(0, [&] { ++runs; });
    times(-2, [&] { ++runs; });
    EXPECT_EQ(runs, 0);
    times(3, [&] { ++runs; });
    EXPECT_EQ(runs, 3);
    runs = 0;
    EXPECT_THROW(times(3, [&] { if (++runs == 2) throw std::runtime_error("stop"); }), std::runtime_error);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(TimeInterval::day, 86400);
    EXPECT_EQ(TimeInterval::hour, 3600);
    EXPECT_EQ(TimeInterval::minute, 60);
}
