#include "Sources/Services/Notifications/NotificationsHandler.hpp"

#include "Sources/Services/AppWorld/AppWorld.hpp"
#include "Sources/Services/Notifications/NotificationsAnalyticsService.hpp"
#include "Sources/Services/Notifications/NotificationsScheduleService.hpp"

NotificationsHandler NotificationsHandler::live()
{
    return NotificationsHandler { [] {
        auto& analyticsService = NotificationsAnalyticsService::shared();
        analyticsService.disposeBag += AppWorld::shared().notifications.delegate.subscribe(
            [&analyticsService](const NotificationsClient::DelegateEvent& event) { analyticsService.handle(event); });
        NotificationsScheduleService::shared()->start();
    } };
}
