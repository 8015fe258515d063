#pragma once

// The values of local notifications, as the notification centre takes and reports them.

#include "platform/foundation/Date.hpp"
#include "platform/foundation/DateComponents.hpp"

#include <optional>
#include <string>

namespace platform {

// What a notification shows. `sound` true plays the platform's default sound; a badge
// is only kept (the desktop shows none).
struct UNNotificationContent {
    std::string title;
    std::string body;
    std::optional<int> badge;
    bool sound = false;
    std::string categoryIdentifier;

    friend bool operator==(const UNNotificationContent&, const UNNotificationContent&) = default;
};
using UNMutableNotificationContent = UNNotificationContent;

// When a notification is due: the next moment matching the components, and each later one
// when it repeats.
struct UNCalendarNotificationTrigger {
    DateComponents dateComponents;
    bool repeats = false;

    friend bool operator==(const UNCalendarNotificationTrigger&, const UNCalendarNotificationTrigger&) = default;
};

// A notification asked for, named by its identifier; a new request with the identifier of
// a pending one replaces it. Without a trigger it is due at once.
struct UNNotificationRequest {
    std::string identifier;
    UNNotificationContent content;
    std::optional<UNCalendarNotificationTrigger> trigger;

    friend bool operator==(const UNNotificationRequest&, const UNNotificationRequest&) = default;
};

// A request that came due.
struct UNNotification {
    Date date;
    UNNotificationRequest request;

    friend bool operator==(const UNNotification&, const UNNotification&) = default;
};

// The player's answer to a shown notification: the default action is a click on it.
struct UNNotificationResponse {
    static constexpr const char* defaultActionIdentifier = "default";

    UNNotification notification;
    std::string actionIdentifier = defaultActionIdentifier;

    friend bool operator==(const UNNotificationResponse&, const UNNotificationResponse&) = default;
};

} // namespace platform
