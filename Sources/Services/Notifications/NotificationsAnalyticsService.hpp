#pragma once

#include "TovrinNotifications/Sources/NotificationsClient.hpp"
#include "platform/rx/DisposeBag.hpp"

#include <functional>
#include <memory>

class Analytics;

// Reports what the notifications client tells: the player's first decision on
// notification access (one-shot "Notifications Access", "Action" "Allowed" or "Not
// Allowed") and every opened notification ("Deep Link", "Source" the request's
// identifier). Handles each event on the thread the client publishes it on. One shared
// instance for the process; its dispose bag holds the handler's subscription.
class NotificationsAnalyticsService {
public:
    static constexpr const char* allowed = "Allowed";
    static constexpr const char* notAllowed = "Not Allowed";

    // Reaches the analytics at each event, never while being made.
    explicit NotificationsAnalyticsService(std::function<std::shared_ptr<Analytics>()> analytics);
    // Over the service container's analytics; made on first use.
    static NotificationsAnalyticsService& shared();

    void handle(const NotificationsClient::DelegateEvent& event);

    platform::DisposeBag disposeBag;

private:
    std::function<std::shared_ptr<Analytics>()> analytics_;
};
