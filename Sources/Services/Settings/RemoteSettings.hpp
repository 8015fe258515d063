#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>

// The tuning values that the operators set remotely. Every field has a default here, and
// a missing or unusable remote value leaves its field at the default, field by field.
// Read at the moment of use through the remote-settings client. A plain value.
struct RemoteSettings {
    // remote key "show_banner": the ad banner strip of the game screen.
    bool showBanner = true;
    // "interstitial_cooldown", seconds.
    double interstitialCooldown = 60.0;
    // "interstitial_on_level_finish"
    bool interstitialOnLevelFinish = true;
    // "interstitial_on_restart"
    bool interstitialOnRestart = true;
    // "interstitial_on_store_close"
    bool interstitialOnStoreClose = true;
    // "autocheck_answer": used when the player never chose.
    bool autocheckAnswer = true;
    // "math_autocheck_delay", milliseconds.
    std::int64_t mathAutocheckDelay = 750;
    // "doodle_autocheck_delay", milliseconds.
    std::int64_t doodleAutocheckDelay = 1000;
    // "math_postwin_delay", seconds.
    double mathPostwinDelay = 1.0;
    // "doodle_postwin_delay", seconds.
    double doodlePostwinDelay = 2.0;
    // "ads_start_index": the level position from which interstitials start.
    std::int64_t adsStartIndex = 5;

    // Every field at its default.
    static const RemoteSettings default_;

    friend bool operator==(const RemoteSettings&, const RemoteSettings&) = default;
};

inline const RemoteSettings RemoteSettings::default_ {};

template <>
struct std::hash<RemoteSettings> {
    std::size_t operator()(const RemoteSettings& settings) const noexcept;
};

// Tolerant decoding: throws only when the input is not a JSON object; within an object,
// each field is read on its own under its remote key and keeps its default when the value
// is missing or of another type. Unknown keys are ignored.
void from_json(const nlohmann::json& json, RemoteSettings& settings);
// Every field under its remote key.
void to_json(nlohmann::json& json, const RemoteSettings& settings);
