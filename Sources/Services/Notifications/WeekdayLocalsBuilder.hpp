#pragma once

#include "Sources/Services/Notifications/Weekday.hpp"
#include "UtilsCore/Sources/Types/Time.hpp"
#include "platform/system/UNNotificationRequest.hpp"

#include <functional>
#include <vector>

// Builds the weekly reminders: one request for each of its weekdays at its time, each
// with a title and a body drawn from the catalogue's two of each. The draws come from an
// injected source (random by default), which answers an index below the count it is given.
struct WeekdayLocalsBuilder {
    using RandomIndex = std::function<std::size_t(std::size_t count)>;

    static constexpr const char* categoryIdentifier = "weekday_local";

    std::vector<Weekday> weekdays;
    Time time;
    RandomIndex random = randomIndex();

    // In weekday order: identifier "daily_local_<weekday>_<HH:MM>", a repeating calendar
    // trigger on the weekday, hour and minute, new content for each.
    std::vector<platform::UNNotificationRequest> requests() const;
    // Default sound, badge 1, the category, a random title and an independent random body.
    platform::UNMutableNotificationContent content() const;

    // A uniform draw from a generator seeded once per process.
    static RandomIndex randomIndex();
};
