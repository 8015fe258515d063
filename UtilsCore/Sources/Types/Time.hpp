#pragma once

#include "UtilsCore/Sources/Extensions/Foundation/Hasher.hpp"
#include "platform/foundation/Calendar.hpp"
#include "platform/foundation/Date.hpp"
#include "platform/foundation/DateComponents.hpp"

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

// A time of day: an hour kept in 0...23 and a minute in 0...59. Every assignment clamps
// (so 24:60 is 23:59 and -1:-5 is 00:00); decoding does not, so a decoded value may lie
// outside until its next assignment. Equal when both fields are; no ordering.
// Coded as {"hour": h, "minute": m}.
class Time {
public:
    Time(int hour, int minute);
    // The hour and minute of the date in the calendar.
    Time(const platform::Date& date, const platform::Calendar& calendar);

    int hour() const { return hour_; }
    int minute() const { return minute_; }
    void setHour(int hour);
    void setMinute(int minute);

    // Seconds from midnight: hour × 3600 + minute × 60.
    double seconds() const;
    // Date components with only the hour and minute set.
    platform::DateComponents dateComponents() const;
    // "21:00", "07:05".
    std::string description() const;

    friend bool operator==(const Time&, const Time&) = default;

private:
    friend struct nlohmann::adl_serializer<Time>;

    int hour_ = 0;
    int minute_ = 0;
};

template <>
struct std::hash<Time> {
    std::size_t operator()(const Time& time) const noexcept
    {
        Hasher hasher;
        hasher.combine(time.hour());
        hasher.combine(time.minute());
        return hasher.finalize();
    }
};

// Decoding needs both keys as integers (a missing key or another type throws) and keeps
// the values as they are, without clamping.
template <>
struct nlohmann::adl_serializer<Time> {
    static Time from_json(const nlohmann::json& json);
    static void to_json(nlohmann::json& json, const Time& time);
};
