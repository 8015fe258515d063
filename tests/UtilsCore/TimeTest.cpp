#include "UtilsCore/Sources/Extensions/Foundation/Date+Extensions.hpp"
#include "UtilsCore/Sources/Types/Time.hpp"

#include "tests/support/RecordingErrorTracker.hpp"
#include "tests/support/TemporaryDirectory.hpp"

#include <ctime>
#include <gtest/gtest.h>
#include <unordered_set>

TEST(Time, FieldsAreClampedOnEveryAssignment)
{
    ScopedErrorTracker tracker;
    const struct {
        int hour, minute;
        const char* text;
    } cases[] = {
        { 21, 0, "21:00" },
        { 7, 5, "07:05" },
        { 24, 60, "23:59" },
        { -1, -5, "00:00" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Time(c.hour, c.minute).description(), c.text);
    Time time(10, 10);
    time.setMinute(99);
    EXPECT_EQ(time.minute(), 59);
    EXPECT_EQ(tracker->count(), 0u);  // fixed bounds never report
}

TEST(Time, ConversionsEqualityAndHashing)
{
    const Time reminder(21, 0);
    EXPECT_EQ(reminder.seconds(), 75600);
    const auto components = reminder.dateComponents();
    EXPECT_EQ(components, (platform::DateComponents { .hour = 21, .minute = 0 }));
    EXPECT_EQ(Time(21, 0), reminder);
    EXPECT_NE(Time(21, 1), reminder);
    std::unordered_set<Time> set { Time(21, 0), Time(21, 0), Time(0, 21) };
    EXPECT_EQ(set.size(), 2u);
}

TEST(Time, CodingKeepsDecodedValuesAsTheyAre)
{
    EXPECT_EQ(nlohmann::json(Time(7, 5)), (nlohmann::json { { "hour", 7 }, { "minute", 5 } }));
    auto decoded = nlohmann::json::parse(R"({"hour": 30, "minute": 0})").get<Time>();
    EXPECT_EQ(decoded.hour(), 30);  // decoding does not clamp
    decoded.setHour(decoded.hour());
    EXPECT_EQ(decoded.hour(), 23);  // the next assignment does

    for (const char* bad : { R"({"hour": 1})", R"({"hour": "1", "minute": 0})", R"({"hour": 1.5, "minute": 0})",
             R"({"hour": 99999999999, "minute": 0})", "[1, 2]" })
        EXPECT_ANY_THROW(nlohmann::json::parse(bad).get<Time>()) << bad;
}

TEST(Time, FromADateAndBackOnADaylightSavingDay)
{
    ScopedEnvironmentVariable zone("TZ", "Europe/Berlin");
    tzset();
    const auto calendar = platform::Calendar::current();
    const platform::Date march31Noon { 1711879200 };  // Sun 2024-03-31 12:00 +02:00
    EXPECT_EQ(Time(march31Noon, calendar), Time(12, 0));
    // Start of day plus 21 hours of elapsed time: 22:00 on the wall clock, after the jump.
    const auto evening = dateAt(march31Noon, Time(21, 0), calendar);
    EXPECT_EQ(Time(evening, calendar), Time(22, 0));
    EXPECT_EQ(dateAt(platform::Date { 1711796400 }, Time(21, 0), calendar), (platform::Date { 1711828800 }));
}
