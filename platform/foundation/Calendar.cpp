#include "platform/foundation/Calendar.hpp"

#include <chrono>
#include <cmath>
#include <ctime>

namespace platform {

namespace {

std::tm localFields(const Date& date)
{
    const auto seconds = static_cast<std::time_t>(std::floor(date.timeIntervalSince1970));
    std::tm fields {};
    localtime_r(&seconds, &fields);
    return fields;
}

// mktime of local wall-clock fields, letting the C library decide daylight saving.
double localTime(std::tm fields)
{
    fields.tm_isdst = -1;
    return static_cast<double>(std::mktime(&fields));
}

} // namespace

Date Date::now()
{
    return Date { std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count() };
}

int Calendar::component(Component component, const Date& date) const
{
    const std::tm fields = localFields(date);
    switch (component) {
    case Component::year:
        return fields.tm_year + 1900;
    case Component::month:
        return fields.tm_mon + 1;
    case Component::day:
        return fields.tm_mday;
    case Component::hour:
        return fields.tm_hour;
    case Component::minute:
        return fields.tm_min;
    case Component::second:
        return fields.tm_sec;
    case Component::weekday:
        return fields.tm_wday + 1;
    }
    return 0;
}

DateComponents Calendar::dateComponents(std::initializer_list<Component> components, const Date& date) const
{
    DateComponents result;
    for (Component c : components) {
        const int value = component(c, date);
        switch (c) {
        case Component::year: result.year = value; break;
        case Component::month: result.month = value; break;
        case Component::day: result.day = value; break;
        case Component::hour: result.hour = value; break;
        case Component::minute: result.minute = value; break;
        case Component::second: result.second = value; break;
        case Component::weekday: result.weekday = value; break;
        }
    }
    return result;
}

Date Calendar::startOfDay(const Date& date) const
{
    std::tm fields = localFields(date);
    fields.tm_hour = 0;
    fields.tm_min = 0;
    fields.tm_sec = 0;
    return Date { localTime(fields) };
}

std::optional<Date> Calendar::nextDate(const Date& date, const DateComponents& matching) const
{
    if (!matching.weekday && !matching.hour && !matching.minute && !matching.second)
        return std::nullopt;
    const std::tm start = localFields(date);
    // Try each candidate wall-clock time of the coming days, in order; the first one that
    // exists with exactly those fields and lies after `date` wins. Within one day a field
    // that is not given is taken from the earliest value that can match.
    for (int dayOffset = 0; dayOffset <= 8; ++dayOffset) {
        const int firstHour = matching.hour.value_or(0);
        const int lastHour = matching.hour.value_or(23);
        for (int hour = firstHour; hour <= lastHour; ++hour) {
            const int firstMinute = matching.minute.value_or(0);
            const int lastMinute = matching.minute ? *matching.minute : (matching.hour ? 0 : 59);
            for (int minute = firstMinute; minute <= lastMinute; ++minute) {
                std::tm fields = start;
                fields.tm_mday += dayOffset;
                fields.tm_hour = hour;
                fields.tm_min = minute;
                fields.tm_sec = matching.second.value_or(0);
                const Date candidate { localTime(fields) };
                if (candidate <= date)
                    continue;
                const std::tm actual = localFields(candidate);
                if (actual.tm_hour != hour || actual.tm_min != minute || actual.tm_sec != fields.tm_sec)
                    continue;  // in a daylight-saving gap: that wall-clock time does not exist
                if (matching.weekday && actual.tm_wday + 1 != *matching.weekday)
                    break;     // wrong day: no time of it matches
                return candidate;
            }
        }
    }
    return std::nullopt;
}

} // namespace platform
