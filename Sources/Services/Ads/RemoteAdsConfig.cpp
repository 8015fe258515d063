#include "Sources/Services/Ads/RemoteAdsConfig.hpp"

#include "Sources/Services/AppWorld/AppWorld.hpp"
#include "Sources/Services/Tweaks/Tweaks.hpp"

#include <cmath>

RemoteAdsConfig::RemoteAdsConfig(RemoteSettingsClient<RemoteSettings> remote)
    : remote_(std::move(remote))
{
}

bool RemoteAdsConfig::isTestingEnabled() const { return Tweaks::adsTesting(); }

bool RemoteAdsConfig::isLoggingEnabled() const { return Tweaks::adsVerbose(); }

std::vector<AdType> RemoteAdsConfig::adTypes() const { return { AdType::interstitial, AdType::rewardedVideo, AdType::banner }; }

std::vector<AdType> RemoteAdsConfig::autocacheTypes() const { return { AdType::interstitial, AdType::banner, AdType::rewardedVideo }; }

double RemoteAdsConfig::cooldown() const
{
    const auto& remote = remote_ ? *remote_ : AppWorld::shared().settings.remote;
    const double seconds = remote[&RemoteSettings::interstitialCooldown];
    return std::isfinite(seconds) && seconds >= 0 ? seconds : RemoteSettings::default_.interstitialCooldown;
}
