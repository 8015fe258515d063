#pragma once

#include <array>
#include <optional>
#include <string_view>

// A day of the week, numbered as the calendar does: Sunday 1 to Saturday 7.
enum class Weekday { sunday = 1, monday, tuesday, wednesday, thursday, friday, saturday };

namespace weekday {

// Sunday first.
inline constexpr std::array<Weekday, 7> allCases { Weekday::sunday, Weekday::monday, Weekday::tuesday,
    Weekday::wednesday, Weekday::thursday, Weekday::friday, Weekday::saturday };

inline constexpr int rawValue(Weekday day) { return static_cast<int>(day); }

// None outside 1...7.
inline constexpr std::optional<Weekday> fromRawValue(int value)
{
    if (value < 1 || value > 7)
        return std::nullopt;
    return static_cast<Weekday>(value);
}

// The case name: "sunday" ... "saturday".
inline constexpr std::string_view name(Weekday day)
{
    constexpr std::array<std::string_view, 7> names { "sunday", "monday", "tuesday", "wednesday", "thursday", "friday", "saturday" };
    return names[static_cast<std::size_t>(rawValue(day) - 1)];
}

} // namespace weekday
