#include "UtilsCore/Sources/Types/Percent.hpp"

#include "tests/support/RecordingErrorTracker.hpp"

#include <cmath>
#include <gtest/gtest.h>

TEST(Percent, ClampsEveryWayOfMakingOne)
{
    ScopedErrorTracker tracker;
    EXPECT_EQ(Percent(1.5).value(), 1);
    EXPECT_EQ(Percent(-0.2).value(), 0);
    EXPECT_EQ(Percent(3).value(), 1);
    EXPECT_EQ(Percent(0.25).inverted().value(), 0.75);
    EXPECT_TRUE(std::isnan(Percent(std::nan("")).value()));
    EXPECT_EQ(tracker->count(), 0u); // the bounds are fixed, so clamping never reports

    EXPECT_EQ(Percent::zero(), Percent(0));
    Percent::zero() = Percent(0.5);
    EXPECT_EQ(Percent::zero().value(), 0.5);
    Percent::zero() = Percent(0);
}
