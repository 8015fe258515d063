#pragma once

#include "UtilsCore/Sources/Types/Time.hpp"
#include "platform/foundation/Calendar.hpp"
#include "platform/foundation/Date.hpp"

// The start of the date's day in the calendar plus the time's seconds. It counts elapsed
// seconds, not wall-clock fields: on a day whose clocks change before that time, the
// result differs from the wall-clock time by the change.
inline platform::Date dateAt(const platform::Date& date, const Time& time, const platform::Calendar& calendar)
{
    return calendar.startOfDay(date).addingTimeInterval(time.seconds());
}
