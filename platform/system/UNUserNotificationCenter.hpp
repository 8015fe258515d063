#pragma once

// The platform's notification centre: authorisation, local notification requests and the
// delegate that hears about notifications. The game holds one (current()); the desktop's
// live centre is DesktopNotificationCenter, tests install a scripted one.
//
// Completions may run on any thread the centre chooses; callers move to the main queue
// when they need to. Delegate callbacks come on the main thread.

#include "platform/foundation/Error.hpp"
#include "platform/system/UNNotificationRequest.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace platform {

enum class UNAuthorizationStatus { notDetermined, denied, authorized, provisional, ephemeral };

// What may be shown once authorised; a set of flags.
enum class UNAuthorizationOptions : std::uint8_t { none = 0, badge = 1, sound = 2, alert = 4 };
constexpr UNAuthorizationOptions operator|(UNAuthorizationOptions a, UNAuthorizationOptions b)
{
    return static_cast<UNAuthorizationOptions>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}

// How a notification that is due while the game is in front is shown; a set of flags.
enum class UNNotificationPresentationOptions : std::uint8_t { none = 0, badge = 1, sound = 2, banner = 4, list = 8 };

class UNUserNotificationCenterDelegate {
public:
    virtual ~UNUserNotificationCenterDelegate() = default;
    // A notification came due while the application is active; the completion says how
    // to show it (none: not at all).
    virtual void willPresent(const UNNotification& notification,
        std::function<void(UNNotificationPresentationOptions)> completion) = 0;
    // The player acted on a notification (clicked it).
    virtual void didReceive(const UNNotificationResponse& response, std::function<void()> completion) = 0;
    // The system asks the application to show its notification settings.
    virtual void openSettingsFor(const std::optional<UNNotification>& notification) = 0;
};

class UNUserNotificationCenter {
public:
    virtual ~UNUserNotificationCenter() = default;

    // ---- authorisation ----
    virtual void requestAuthorization(UNAuthorizationOptions options,
        std::function<void(bool granted, std::optional<Error> error)> completion) = 0;
    virtual void getAuthorizationStatus(std::function<void(UNAuthorizationStatus)> completion) = 0;

    // ---- requests ----
    virtual void add(const UNNotificationRequest& request, std::function<void(std::optional<Error>)> completion) = 0;
    virtual void removeAllDeliveredNotifications() = 0;
    virtual void removeAllPendingNotificationRequests() = 0;

    // ---- delegate (held weakly) ----
    virtual void setDelegate(std::weak_ptr<UNUserNotificationCenterDelegate> delegate) = 0;

    // The centre the application uses: the desktop centre until another is installed.
    static std::shared_ptr<UNUserNotificationCenter> current();
    static void setCurrent(std::shared_ptr<UNUserNotificationCenter> center);
};

} // namespace platform
