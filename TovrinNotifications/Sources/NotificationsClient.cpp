#include "TovrinNotifications/Sources/NotificationsClient.hpp"

#include "platform/runloop/DispatchQueue.hpp"
#include "platform/rx/PublishRelay.hpp"
#include "platform/ui/app/UIApplication.hpp"

#include <array>

using AuthorizationStatus = NotificationsClient::AuthorizationStatus;
using DelegateEvent = NotificationsClient::DelegateEvent;

namespace {

constexpr std::array<std::pair<AuthorizationStatus, const char*>, 3> storedForms { {
    { AuthorizationStatus::notDetermined, "notDetermined" },
    { AuthorizationStatus::denied, "denied" },
    { AuthorizationStatus::authorized, "authorized" },
} };

// The live client's state: the centre's delegate, the relay of events and the stored
// status. Owned by the client's closures; queued work and observers hold it weakly.
class LiveClient final : public platform::UNUserNotificationCenterDelegate,
                         public std::enable_shared_from_this<LiveClient> {
public:
    LiveClient(std::shared_ptr<platform::UNUserNotificationCenter> center, std::shared_ptr<platform::UserDefaults> defaults)
        : center(std::move(center))
        , defaults(std::move(defaults))
    {
    }

    // Becomes the centre's delegate and re-reads the status at every activation.
    void start(platform::NotificationCenter& applicationNotifications)
    {
        center->setDelegate(weak_from_this());
        didBecomeActiveCancellable = applicationNotifications.addObserver(
            platform::UIApplication::didBecomeActiveNotification, nullptr, [weak = weak_from_this()](const platform::Notification&) {
                if (auto client = weak.lock())
                    client->readPlatformStatus();
            });
    }

    AuthorizationStatus authorizationStatus() const
    {
        if (auto text = defaults->string(NotificationsClient::authorizationStatusKey))
            return authorizationStatusFromStoredForm(*text).value_or(AuthorizationStatus::notDetermined);
        return AuthorizationStatus::notDetermined;
    }

    void updateAuthorizationStatus(AuthorizationStatus status)
    {
        if (authorizationStatus() == status)
            return;
        defaults->set(storedForm(status), NotificationsClient::authorizationStatusKey);
        relay.accept(NotificationsClient::DidChangeAuthorization { isAuthorized(status) });
    }

    void readPlatformStatus()
    {
        center->getAuthorizationStatus([weak = weak_from_this()](platform::UNAuthorizationStatus status) {
            platform::DispatchQueue::main().async([weak, status] {
                if (auto client = weak.lock())
                    client->updateAuthorizationStatus(authorizationStatusFrom(status));
            });
        });
    }

    // ---- the centre's delegate: republished at once ----
    void willPresent(const platform::UNNotification& notification,
        std::function<void(platform::UNNotificationPresentationOptions)> completion) override
    {
        relay.accept(NotificationsClient::WillPresent { notification, std::move(completion) });
    }
    void didReceive(const platform::UNNotificationResponse& response, std::function<void()> completion) override
    {
        relay.accept(NotificationsClient::DidReceive { response, std::move(completion) });
    }
    void openSettingsFor(const std::optional<platform::UNNotification>& notification) override
    {
        relay.accept(NotificationsClient::OpenSettings { notification });
    }

    platform::PublishRelay<DelegateEvent> relay;
    std::shared_ptr<platform::UNUserNotificationCenter> center;
    std::shared_ptr<platform::UserDefaults> defaults;
    platform::Cancellable didBecomeActiveCancellable;
};

// A client that needs no centre: it answers every request with `granted`.
NotificationsClient fixedClient(bool granted)
{
    platform::PublishRelay<DelegateEvent> relay;
    return NotificationsClient {
        [granted] { return granted ? AuthorizationStatus::authorized : AuthorizationStatus::denied; },
        [relay, granted](platform::UNAuthorizationOptions, std::function<void(bool)> completion) {
            relay.accept(NotificationsClient::DidChangeAuthorization { granted });
            if (completion)
                completion(granted);
        },
        [](const platform::UNNotificationRequest&, std::function<void(std::optional<platform::Error>)> completion) {
            if (completion)
                completion(std::nullopt);
        },
        [] {},
        relay.asObservable(),
    };
}

} // namespace

std::string storedForm(AuthorizationStatus status)
{
    for (const auto& [value, text] : storedForms)
        if (value == status)
            return text;
    return "notDetermined";
}

std::optional<AuthorizationStatus> authorizationStatusFromStoredForm(const std::string& text)
{
    for (const auto& [value, form] : storedForms)
        if (text == form)
            return value;
    return std::nullopt;
}

AuthorizationStatus authorizationStatusFrom(platform::UNAuthorizationStatus status)
{
    switch (status) {
    case platform::UNAuthorizationStatus::authorized:
        return AuthorizationStatus::authorized;
    case platform::UNAuthorizationStatus::notDetermined:
        return AuthorizationStatus::notDetermined;
    case platform::UNAuthorizationStatus::denied:
    case platform::UNAuthorizationStatus::provisional:
    case platform::UNAuthorizationStatus::ephemeral:
        break;
    }
    return AuthorizationStatus::denied;
}

void to_json(nlohmann::json& json, AuthorizationStatus status) { json = storedForm(status); }

void from_json(const nlohmann::json& json, AuthorizationStatus& status)
{
    const auto parsed = authorizationStatusFromStoredForm(json.get<std::string>());
    if (!parsed)
        throw nlohmann::json::other_error::create(501, "not an authorization status: " + json.dump(), &json);
    status = *parsed;
}

NotificationsClient NotificationsClient::live(std::shared_ptr<platform::UserDefaults> userDefaults)
{
    return live(std::move(userDefaults), platform::UNUserNotificationCenter::current());
}

NotificationsClient NotificationsClient::live(std::shared_ptr<platform::UserDefaults> userDefaults,
    std::shared_ptr<platform::UNUserNotificationCenter> center, platform::NotificationCenter& applicationNotifications)
{
    auto client = std::make_shared<LiveClient>(std::move(center), std::move(userDefaults));
    client->start(applicationNotifications);
    return NotificationsClient {
        [client] { return client->authorizationStatus(); },
        [client](platform::UNAuthorizationOptions options, std::function<void(bool)> completion) {
            client->center->requestAuthorization(options,
                [weak = std::weak_ptr(client), completion](bool granted, std::optional<platform::Error>) {
                    platform::DispatchQueue::main().async([weak, completion, granted] {
                        if (auto live = weak.lock())
                            live->updateAuthorizationStatus(granted ? AuthorizationStatus::authorized : AuthorizationStatus::denied);
                        if (completion)
                            completion(granted);
                    });
                });
            platform::UIApplication::shared().registerForRemoteNotifications();
        },
        [client](const platform::UNNotificationRequest& request, std::function<void(std::optional<platform::Error>)> completion) {
            client->center->add(request, [completion](std::optional<platform::Error> error) {
                platform::DispatchQueue::main().async([completion, error] {
                    if (completion)
                        completion(error);
                });
            });
        },
        [client] {
            client->center->removeAllDeliveredNotifications();
            client->center->removeAllPendingNotificationRequests();
        },
        client->relay.asObservable(),
    };
}

const NotificationsClient& NotificationsClient::alwaysAuthorized()
{
    static const NotificationsClient client = fixedClient(true);
    return client;
}

const NotificationsClient& NotificationsClient::alwaysDenied()
{
    static const NotificationsClient client = fixedClient(false);
    return client;
}
