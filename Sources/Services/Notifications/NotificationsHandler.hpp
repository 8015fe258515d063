#pragma once

#include <functional>

// Starts the application's use of notifications, once, from the service container's
// start: routes the client's events to the notification analytics and starts the weekly
// reminders' schedule.
struct NotificationsHandler {
    std::function<void()> setup;

    // Over the shared analytics and schedule services and the container's client.
    static NotificationsHandler live();
};
