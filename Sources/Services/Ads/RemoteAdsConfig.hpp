#pragma once

// The game's configuration of the ads module, computed afresh at every read: test mode and
// logging from the debug tweaks, all three ad types (autocached too), the interstitial
// cooldown from the remote settings (so a remote change applies from the next cooldown
// on) and a cap of 100 cooldowns between two backgroundings. Main thread.

#include "Ads/Sources/AdsConfig.hpp"
#include "Sources/Services/Settings/RemoteSettings.hpp"
#include "TovrinRemoteSettings/Sources/RemoteSettingsClient.hpp"

#include <optional>

class RemoteAdsConfig : public AdsConfig {
public:
    // Over the service container's remote-settings client, reached at each read.
    RemoteAdsConfig() = default;
    // Over the given client (tests).
    explicit RemoteAdsConfig(RemoteSettingsClient<RemoteSettings> remote);

    bool isTestingEnabled() const override;
    bool isLoggingEnabled() const override;
    std::vector<AdType> adTypes() const override;
    std::vector<AdType> autocacheTypes() const override;
    // The remote "interstitial_cooldown"; a negative value, which no cooldown can mean, is
    // taken as the default.
    double cooldown() const override;
    int maxInterstitials() const override { return 100; }

private:
    std::optional<RemoteSettingsClient<RemoteSettings>> remote_;
};
