#include "Sources/Services/Settings/RemoteSettings.hpp"

#include "TovrinRemoteSettings/Sources/RemoteValueConversion.hpp"
#include "UtilsCore/Sources/Extensions/Foundation/Hasher.hpp"

#include <stdexcept>
#include <string_view>

namespace {

// Visits every field with its remote key, in field order.
template <class Settings, class Visit>
void forEachField(Settings& settings, Visit&& visit)
{
    visit("show_banner", settings.showBanner);
    visit("interstitial_cooldown", settings.interstitialCooldown);
    visit("interstitial_on_level_finish", settings.interstitialOnLevelFinish);
    visit("interstitial_on_restart", settings.interstitialOnRestart);
    visit("interstitial_on_store_close", settings.interstitialOnStoreClose);
    visit("autocheck_answer", settings.autocheckAnswer);
    visit("math_autocheck_delay", settings.mathAutocheckDelay);
    visit("doodle_autocheck_delay", settings.doodleAutocheckDelay);
    visit("math_postwin_delay", settings.mathPostwinDelay);
    visit("doodle_postwin_delay", settings.doodlePostwinDelay);
    visit("ads_start_index", settings.adsStartIndex);
}

} // namespace

void from_json(const nlohmann::json& json, RemoteSettings& settings)
{
    if (!json.is_object())
        throw std::invalid_argument("remote settings must be a JSON object");
    RemoteSettings decoded;
    forEachField(decoded, [&](std::string_view key, auto& field) { decodeRemoteField(json, key, field); });
    settings = decoded;
}

void to_json(nlohmann::json& json, const RemoteSettings& settings)
{
    json = nlohmann::json::object();
    forEachField(settings, [&](std::string_view key, const auto& field) { json[std::string(key)] = field; });
}

std::size_t std::hash<RemoteSettings>::operator()(const RemoteSettings& settings) const noexcept
{
    Hasher hasher;
    forEachField(settings, [&](std::string_view, const auto& field) { hasher.combine(field); });
    return hasher.finalize();
}
