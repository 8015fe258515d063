#pragma once

#include <compare>
#include <string>

namespace platform {

// A moment in time: seconds since 1970-01-01 00:00:00 UTC, fractions included.
// Wall-clock time, unlike the run loop's monotonic Clock.
struct Date {
    double timeIntervalSince1970 = 0;

    static Date now();
    static Date fromTimeIntervalSince1970(double seconds) { return Date { seconds }; }

    [[nodiscard]] Date addingTimeInterval(double seconds) const { return Date { timeIntervalSince1970 + seconds }; }
    double timeIntervalSince(const Date& other) const { return timeIntervalSince1970 - other.timeIntervalSince1970; }

    friend auto operator<=>(const Date&, const Date&) = default;
    friend bool operator==(const Date&, const Date&) = default;
};

} // namespace platform
