#include "Sources/Services/Notifications/NotificationsScheduleService.hpp"

#include "Sources/Services/AppWorld/AppWorld.hpp"
#include "UtilsCore/Sources/SoftAssertion.hpp"
#include "platform/ui/app/UIApplication.hpp"

std::shared_ptr<NotificationsScheduleService> NotificationsScheduleService::create(
    WeekdayLocalsBuilder builder, ClientProvider notifications, platform::NotificationCenter& applicationNotifications)
{
    return std::make_shared<NotificationsScheduleService>(Passkey {}, std::move(builder), std::move(notifications), applicationNotifications);
}

const std::shared_ptr<NotificationsScheduleService>& NotificationsScheduleService::shared()
{
    static const auto service = create(
        WeekdayLocalsBuilder { std::vector<Weekday>(weekday::allCases.begin(), weekday::allCases.end()), Time(21, 0) },
        [] { return AppWorld::shared().notifications; });
    return service;
}

NotificationsScheduleService::NotificationsScheduleService(
    Passkey, WeekdayLocalsBuilder builder, ClientProvider notifications, platform::NotificationCenter& applicationNotifications)
    : dailyLocalsBuilder(std::move(builder))
    , notifications_(std::move(notifications))
    , applicationNotifications_(applicationNotifications)
{
}

void NotificationsScheduleService::start()
{
    for (const char* name : { platform::UIApplication::didEnterBackgroundNotification, platform::UIApplication::willTerminateNotification }) {
        disposeBag += applicationNotifications_.addObserver(name, nullptr, [weak = weak_from_this()](const platform::Notification&) {
            if (auto service = weak.lock())
                service->reschedule();
        });
    }
}

void NotificationsScheduleService::reschedule()
{
    const auto client = notifications_();
    client.cancelRequests();
    const auto requests = dailyLocalsBuilder.requests();
    for (const auto& request : requests) {
        client.schedule(request, [](std::optional<platform::Error> error) {
            if (error)
                softAssertionFailure("failed to schedule local", error->localizedDescription());
        });
    }
}
