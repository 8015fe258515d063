#pragma once

#include "Sources/Services/Notifications/WeekdayLocalsBuilder.hpp"
#include "TovrinNotifications/Sources/NotificationsClient.hpp"
#include "platform/foundation/NotificationCenter.hpp"
#include "platform/rx/DisposeBag.hpp"

#include <functional>
#include <memory>

// Keeps the weekly reminders: each time the application enters the background or is
// about to terminate, every notification of the application is removed and the builder's
// requests are added again (with new random texts), whatever the player decided about
// access. A request that cannot be added is reported through the soft assertion ("failed
// to schedule local") and not retried. Main thread; one shared instance for the process.
class NotificationsScheduleService : public std::enable_shared_from_this<NotificationsScheduleService> {
    struct Passkey { };

public:
    // Reaches the client at each use, never while being made.
    using ClientProvider = std::function<NotificationsClient()>;

    static std::shared_ptr<NotificationsScheduleService> create(WeekdayLocalsBuilder builder, ClientProvider notifications,
        platform::NotificationCenter& applicationNotifications = platform::NotificationCenter::defaultCenter());
    // All seven weekdays at 21:00, over the service container's client; made on first use.
    static const std::shared_ptr<NotificationsScheduleService>& shared();

    NotificationsScheduleService(Passkey, WeekdayLocalsBuilder builder, ClientProvider notifications,
        platform::NotificationCenter& applicationNotifications);

    // Observes the background and termination notifications; schedules nothing itself.
    void start();
    void reschedule();

    WeekdayLocalsBuilder dailyLocalsBuilder;
    platform::DisposeBag disposeBag;

private:
    ClientProvider notifications_;
    platform::NotificationCenter& applicationNotifications_;
};
