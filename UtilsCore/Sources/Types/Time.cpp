#include "UtilsCore/Sources/Types/Time.hpp"

#include "UtilsCore/Sources/Extensions/Foundation/Numeric+Extensions.hpp"

#include "platform/foundation/TypedValue.hpp"

#include <cstdio>
#include <limits>
#include <stdexcept>

Time::Time(int hour, int minute)
{
    setHour(hour);
    setMinute(minute);
}

Time::Time(const platform::Date& date, const platform::Calendar& calendar)
{
    const auto components = calendar.dateComponents(
        { platform::Calendar::Component::hour, platform::Calendar::Component::minute }, date);
    setHour(components.hour.value_or(0));
    setMinute(components.minute.value_or(0));
}

void Time::setHour(int hour) { hour_ = clamped(hour, 0, 23); }

void Time::setMinute(int minute) { minute_ = clamped(minute, 0, 59); }

double Time::seconds() const
{
    return static_cast<double>(std::int64_t(hour_) * 3600 + std::int64_t(minute_) * 60);
}

platform::DateComponents Time::dateComponents() const
{
    platform::DateComponents components;
    components.hour = hour_;
    components.minute = minute_;
    return components;
}

std::string Time::description() const
{
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", hour_, minute_);
    return text;
}

namespace {

int integerField(const nlohmann::json& json, const char* key)
{
    const auto number = platform::typed::integer(json.at(key));
    if (!number)
        throw std::invalid_argument(std::string("\"") + key + "\" is not an integer");
    if (*number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max())
        throw std::out_of_range(std::string("\"") + key + "\" is out of range");
    return static_cast<int>(*number);
}

} // namespace

void nlohmann::adl_serializer<Time>::to_json(nlohmann::json& json, const Time& time)
{
    json = nlohmann::json { { "hour", time.hour_ }, { "minute", time.minute_ } };
}

Time nlohmann::adl_serializer<Time>::from_json(const nlohmann::json& json)
{
    Time time(0, 0);
    time.hour_ = integerField(json, "hour");
    time.minute_ = integerField(json, "minute");
    return time;
}
