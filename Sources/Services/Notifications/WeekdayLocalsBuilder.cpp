#include "Sources/Services/Notifications/WeekdayLocalsBuilder.hpp"

#include "Sources/Generated/Strings.hpp"

#include <mutex>
#include <random>

WeekdayLocalsBuilder::RandomIndex WeekdayLocalsBuilder::randomIndex()
{
    return [](std::size_t count) -> std::size_t {
        static std::mutex mutex;
        static std::mt19937 generator { std::random_device {}() };
        if (count == 0)
            return 0;
        std::lock_guard lock(mutex);
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(generator);
    };
}

platform::UNMutableNotificationContent WeekdayLocalsBuilder::content() const
{
    const std::string* titles[] = { &Strings::Project::dailyLocalTitle1(), &Strings::Project::dailyLocalTitle2() };
    const std::string* bodies[] = { &Strings::Project::dailyLocalBody1(), &Strings::Project::dailyLocalBody2() };
    platform::UNMutableNotificationContent content;
    content.sound = true;
    content.badge = 1;
    content.categoryIdentifier = categoryIdentifier;
    content.title = *titles[random(2) % 2];
    content.body = *bodies[random(2) % 2];
    return content;
}

std::vector<platform::UNNotificationRequest> WeekdayLocalsBuilder::requests() const
{
    std::vector<platform::UNNotificationRequest> requests;
    for (const auto day : weekdays) {
        auto components = time.dateComponents();
        components.weekday = weekday::rawValue(day);
        requests.push_back(platform::UNNotificationRequest {
            "daily_local_" + std::string(weekday::name(day)) + "_" + time.description(),
            content(),
            platform::UNCalendarNotificationTrigger { components, true },
        });
    }
    return requests;
}
