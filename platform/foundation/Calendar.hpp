#pragma once

#include "platform/foundation/Date.hpp"
#include "platform/foundation/DateComponents.hpp"

#include <initializer_list>
#include <optional>

namespace platform {

// The Gregorian calendar in the process's local time zone (the TZ setting, read by the C
// library's localtime_r and mktime; this compiler has no time-zone library). Answers
// wall-clock questions about dates: the hour and minute of a moment, the start of its
// day, the next moment that matches given fields. Daylight-saving changes follow the
// C library: a day may be 23 or 25 hours long, a wall-clock time in a spring-forward gap
// does not exist. Stateless; any thread.
class Calendar {
public:
    enum class Component { year, month, day, hour, minute, second, weekday };

    static Calendar current() { return Calendar(); }

    // Only the asked components are set.
    DateComponents dateComponents(std::initializer_list<Component> components, const Date& date) const;
    int component(Component component, const Date& date) const;
    // Local midnight of the date's day (the first existing moment of that day).
    Date startOfDay(const Date& date) const;
    // The first moment after `date` whose local fields equal every set field among
    // weekday, hour, minute and second (an unset second counts as 0, and so do hour or
    // minute when a coarser field is set). Absent when the components set none of these
    // or no such moment exists within the next eight days.
    std::optional<Date> nextDate(const Date& date, const DateComponents& matching) const;
};

} // namespace platform
