#pragma once

// The live source of remote settings: it configures the remote-configuration client,
// fetches and activates its values at set-up and whenever the application becomes active,
// and publishes the active values, decoded into the settings type, through a relay that
// starts with the defaults.
//
// Publishing ("apply") reads the keys of the active values that came from the remote end,
// converts each text to a typed value (convertedRemoteValue; a key whose value converts to
// nothing is left out), writes them as one JSON object and decodes the settings type from
// it with the type's own from_json. Nothing is published before a first fetch, nor when
// the object cannot be written or decoded as a whole; a tolerant settings type (see
// RemoteSettings) decodes every field on its own, so one bad value costs only its field.
//
// Owned by the client closures (shared_ptr); subscriptions and queued blocks hold it
// weakly. Main thread only: the fetch answer may come from anywhere, but apply always runs
// on the main queue, the only place where the relay is written.

#include "TovrinRemoteSettings/Sources/LocalRemoteConfig.hpp"
#include "TovrinRemoteSettings/Sources/RemoteConfig.hpp"
#include "TovrinRemoteSettings/Sources/RemoteSettingsClient.hpp"
#include "TovrinRemoteSettings/Sources/RemoteValueConversion.hpp"
#include "UtilsCore/Sources/Extensions/Foundation/Codable+Extensions.hpp"
#include "UtilsCore/Sources/Utils/DebugLog.hpp"
#include "platform/foundation/NotificationCenter.hpp"
#include "platform/runloop/DispatchQueue.hpp"
#include "platform/rx/BehaviorRelay.hpp"
#include "platform/rx/DisposeBag.hpp"
#include "platform/rx/NotificationCenter+Rx.hpp"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace remote_settings_detail {

// The notification that the application posts each time it becomes active.
inline constexpr const char* didBecomeActiveNotification = "UIApplicationDidBecomeActiveNotification";

} // namespace remote_settings_detail

template <class Settings>
class FirebaseRemoteService : public std::enable_shared_from_this<FirebaseRemoteService<Settings>> {
    struct Passkey { };

public:
    // Makes the remote-configuration client, on first use.
    using RemoteConfigProvider = std::function<std::shared_ptr<RemoteConfig>()>;

    // New values are fetched at most once an hour.
    static constexpr double minimumFetchInterval = 3600;

    // ---- Creation ----
    static std::shared_ptr<FirebaseRemoteService> create(Settings defaults,
        RemoteConfigProvider provider = &LocalRemoteConfig::shared,
        platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter())
    {
        return std::make_shared<FirebaseRemoteService>(Passkey {}, std::move(defaults), std::move(provider), center);
    }

    FirebaseRemoteService(Passkey, Settings defaults, RemoteConfigProvider provider, platform::NotificationCenter& center)
        : provider_(std::move(provider))
        , center_(center)
        , settingsRelay_(std::move(defaults))
    {
    }

    // ---- Set-up ----
    // Configures the client, fetches on every become-active from now on, publishes the
    // values activated in an earlier launch, and fetches once now. Called once.
    void setup()
    {
        remoteConfig().setConfigSettings({ .minimumFetchInterval = minimumFetchInterval });

        disposeBag_ += platform::notifications(center_, remote_settings_detail::didBecomeActiveNotification)
                           .observeOnMain()
                           .subscribe([weak = this->weak_from_this()](const platform::Notification&) {
                               if (auto service = weak.lock())
                                   service->fetchAndActivate();
                           });
        apply();
        fetchAndActivate();
    }

    // ---- State ----
    const platform::BehaviorRelay<Settings>& settingsRelay() const { return settingsRelay_; }

    RemoteConfig& remoteConfig()
    {
        if (!remoteConfig_)
            remoteConfig_ = provider_();
        return *remoteConfig_;
    }

private:
    void fetchAndActivate()
    {
        remoteConfig().fetchAndActivate([weak = this->weak_from_this()](RemoteConfig::FetchAndActivateStatus status,
                                            const std::optional<platform::Error>& error) {
            if (status == RemoteConfig::FetchAndActivateStatus::error) {
                debugLog("Failed to fetch config with error: "
                    + (error ? error->localizedDescription() : std::string("none")));
                return;
            }
            platform::DispatchQueue::main().async([weak] {
                if (auto service = weak.lock())
                    service->apply();
            });
        });
    }

    // Publishes the active values; see the top of this file.
    void apply()
    {
        auto& config = remoteConfig();
        if (config.lastFetchStatus() == RemoteConfig::FetchStatus::noFetchYet)
            return;
        std::map<std::string, RemoteConfigValue> values;
        for (const auto& key : config.remoteKeys())
            values.emplace(key, config.configValue(key));
        const auto data = encodedJSON(convertedRemoteValues(values));
        if (!data)
            return;
        if (auto settings = decodedJSON<Settings>(*data))
            settingsRelay_.accept(std::move(*settings));
    }

    RemoteConfigProvider provider_;
    platform::NotificationCenter& center_;
    std::shared_ptr<RemoteConfig> remoteConfig_;
    platform::BehaviorRelay<Settings> settingsRelay_;
    platform::DisposeBag disposeBag_;
};

template <class Settings>
RemoteSettingsClient<Settings> RemoteSettingsClient<Settings>::firebase(Settings defaults)
{
    return firebase(std::move(defaults), &LocalRemoteConfig::shared);
}

template <class Settings>
RemoteSettingsClient<Settings> RemoteSettingsClient<Settings>::firebase(
    Settings defaults, std::function<std::shared_ptr<RemoteConfig>()> provider)
{
    auto service = FirebaseRemoteService<Settings>::create(std::move(defaults), std::move(provider));
    return RemoteSettingsClient {
        [service] { return service->settingsRelay().value(); },
        [service] { service->setup(); },
        [service] { return service->settingsRelay().asObservable().observeOnMain(); },
    };
}
