#include "platform/foundation/Calendar.hpp"

#include "tests/support/TemporaryDirectory.hpp"

#include <ctime>
#include <gtest/gtest.h>

using platform::Calendar;
using platform::Date;
using platform::DateComponents;

namespace {

// Runs a test in a fixed time zone with a daylight-saving change.
class CalendarTest : public ::testing::Test {
protected:
    CalendarTest() { tzset(); }
    ~CalendarTest() override
    {
        zone_.reset();
        tzset();
    }

    // 2024-03-31 in Berlin: clocks jump from 02:00 to 03:00 (UTC+1 to UTC+2).
    static constexpr double march30Noon = 1711796400;   // Sat 2024-03-30 12:00 +01:00
    static constexpr double march31Midnight = 1711839600; // Sun 2024-03-31 00:00 +01:00
    static constexpr double march31Noon = 1711879200;   // Sun 2024-03-31 12:00 +02:00

    std::optional<ScopedEnvironmentVariable> zone_ { std::in_place, "TZ", "Europe/Berlin" };
    Calendar calendar_ = Calendar::current();
};

} // namespace

TEST_F(CalendarTest, ComponentsAreLocal)
{
    const Date date { march31Noon + 5 * 60 + 7.9 };
    EXPECT_EQ(calendar_.dateComponents({ Calendar::Component::hour, Calendar::Component::minute }, date),
        (DateComponents { .hour = 12, .minute = 5 }));
    EXPECT_EQ(calendar_.component(Calendar::Component::weekday, date), 1);  // Sunday
    EXPECT_EQ(calendar_.component(Calendar::Component::second, date), 7);
    EXPECT_EQ(calendar_.component(Calendar::Component::day, date), 31);
    EXPECT_EQ(calendar_.component(Calendar::Component::month, date), 3);
    EXPECT_EQ(calendar_.component(Calendar::Component::year, date), 2024);
}

TEST_F(CalendarTest, StartOfDayOnADaylightSavingDay)
{
    EXPECT_EQ(calendar_.startOfDay(Date { march31Noon }), Date { march31Midnight });
    // Only 11 hours lie between midnight and noon that day.
    EXPECT_DOUBLE_EQ(Date { march31Noon }.timeIntervalSince(calendar_.startOfDay(Date { march31Noon })), 11 * 3600);
    EXPECT_EQ(calendar_.startOfDay(Date { march30Noon }), Date { march30Noon - 12 * 3600 });
}

TEST_F(CalendarTest, NextMatchingDate)
{
    // The weekly reminder: Monday (2) at 21:00, asked on Saturday noon.
    auto monday = calendar_.nextDate(Date { march30Noon }, DateComponents { .hour = 21, .minute = 0, .weekday = 2 });
    ASSERT_TRUE(monday);
    EXPECT_EQ(*monday, Date { 1711998000 });  // Mon 2024-04-01 21:00 +02:00

    // Asked exactly at a matching time: the next one, a week later.
    auto again = calendar_.nextDate(*monday, DateComponents { .hour = 21, .minute = 0, .weekday = 2 });
    ASSERT_TRUE(again);
    EXPECT_DOUBLE_EQ(again->timeIntervalSince(*monday), 7 * 86400);

    // 02:30 does not exist on the 31st: the next one is on April 1st.
    auto gap = calendar_.nextDate(Date { march31Midnight }, DateComponents { .hour = 2, .minute = 30 });
    ASSERT_TRUE(gap);
    EXPECT_EQ(*gap, Date { 1711931400 });  // Mon 2024-04-01 02:30 +02:00

    EXPECT_FALSE(calendar_.nextDate(Date { march30Noon }, DateComponents { .year = 2030 }));
}
