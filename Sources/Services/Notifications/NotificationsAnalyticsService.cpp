#include "Sources/Services/Notifications/NotificationsAnalyticsService.hpp"

#include "Sources/Services/AppWorld/AppWorld.hpp"
#include "TovrinAnalytics/Sources/Analytics.hpp"

NotificationsAnalyticsService::NotificationsAnalyticsService(std::function<std::shared_ptr<Analytics>()> analytics)
    : analytics_(std::move(analytics))
{
}

NotificationsAnalyticsService& NotificationsAnalyticsService::shared()
{
    static NotificationsAnalyticsService service([] { return AppWorld::shared().analytics; });
    return service;
}

void NotificationsAnalyticsService::handle(const NotificationsClient::DelegateEvent& event)
{
    if (const auto* received = std::get_if<NotificationsClient::DidReceive>(&event)) {
        analytics_()->send(AnalyticsEvent::plain("Deep Link",
            { { "Source", received->response.notification.request.identifier } }));
    } else if (const auto* change = std::get_if<NotificationsClient::DidChangeAuthorization>(&event)) {
        analytics_()->send(AnalyticsEvent::plain("Notifications Access",
            { { "Action", change->granted ? allowed : notAllowed } }, true));
    }
}
