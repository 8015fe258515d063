#pragma once

// The maker's local-notifications client: a plain value of four operations and a stream
// over the platform's notification centre. Ask for authorisation, read the last known
// authorisation status, add a request, remove every notification, and hear what the
// centre reports (and every change of the status) as DelegateEvent values.
//
// The live client (live()) keeps the last known status in a user-defaults store under
// "com.tovrin-zelko.notifications.authorizationStatus" and reads the platform's status
// again each time the application becomes active; the status is stored and published
// only when it changes. Two fixed clients need no centre: alwaysAuthorized() and
// alwaysDenied(). Copied freely; copies share the client behind them. Main thread, except
// that the centre's own events are published on the thread it calls its delegate on.

#include "platform/foundation/Error.hpp"
#include "platform/foundation/NotificationCenter.hpp"
#include "platform/foundation/UserDefaults.hpp"
#include "platform/rx/Observable.hpp"
#include "platform/system/UNUserNotificationCenter.hpp"

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <variant>

struct NotificationsClient {
    enum class AuthorizationStatus { notDetermined, denied, authorized };

    // What the notification centre reports, and changes of the stored status.
    struct DidChangeAuthorization {
        bool granted = false;
    };
    struct WillPresent {
        platform::UNNotification notification;
        // Passes the chosen presentation to the centre's handler.
        std::function<void(platform::UNNotificationPresentationOptions)> completion;
    };
    struct DidReceive {
        platform::UNNotificationResponse response;
        std::function<void()> completionHandler;
    };
    struct OpenSettings {
        std::optional<platform::UNNotification> notification;
    };
    using DelegateEvent = std::variant<DidChangeAuthorization, WillPresent, DidReceive, OpenSettings>;

    static constexpr const char* authorizationStatusKey = "com.tovrin-zelko.notifications.authorizationStatus";

    // ---- members ----
    // The last stored status; notDetermined when nothing (or nothing readable) is stored.
    std::function<AuthorizationStatus()> authorizationStatus;
    // Asks the platform; the completion hears on the main queue whether it was granted.
    std::function<void(platform::UNAuthorizationOptions, std::function<void(bool granted)>)> authorize;
    // Adds the request; the completion hears on the main queue of a failure, or nothing.
    std::function<void(const platform::UNNotificationRequest&, std::function<void(std::optional<platform::Error>)>)> schedule;
    // Removes every delivered notification and every pending request.
    std::function<void()> cancelRequests;
    // Each event goes to the subscribers of that moment only.
    platform::Observable<DelegateEvent> delegate;

    // ---- ready-made clients ----
    // Over the current notification centre and the application's default notification
    // centre (where it hears of activations).
    static NotificationsClient live(std::shared_ptr<platform::UserDefaults> userDefaults);
    static NotificationsClient live(std::shared_ptr<platform::UserDefaults> userDefaults,
        std::shared_ptr<platform::UNUserNotificationCenter> center,
        platform::NotificationCenter& applicationNotifications = platform::NotificationCenter::defaultCenter());
    // Made once on first use.
    static const NotificationsClient& alwaysAuthorized();
    static const NotificationsClient& alwaysDenied();
};

// ---- the status's forms ----
// Stored as its case name: "notDetermined", "denied", "authorized".
std::string storedForm(NotificationsClient::AuthorizationStatus status);
std::optional<NotificationsClient::AuthorizationStatus> authorizationStatusFromStoredForm(const std::string& text);
inline bool isAuthorized(NotificationsClient::AuthorizationStatus status)
{
    return status == NotificationsClient::AuthorizationStatus::authorized;
}
// The platform's status: provisional and ephemeral count as denied.
NotificationsClient::AuthorizationStatus authorizationStatusFrom(platform::UNAuthorizationStatus status);

void to_json(nlohmann::json& json, NotificationsClient::AuthorizationStatus status);
// Throws the JSON library's error for anything but one of the three texts.
void from_json(const nlohmann::json& json, NotificationsClient::AuthorizationStatus& status);

template <>
struct std::hash<NotificationsClient::AuthorizationStatus> {
    std::size_t operator()(NotificationsClient::AuthorizationStatus status) const noexcept
    {
        return std::hash<int> {}(static_cast<int>(status));
    }
};
