#pragma once

// The rows of the settings list. Each row's raw value is its case name, which is also the
// text the analytics events carry; rows compare and hash by it. The cases are declared in
// the order music, fx, vibration, autocheck, rateApp, instagram, privacy, eula, consent,
// support; the list shows them in displayOrder(), which puts the terms of use (eula)
// before the privacy policy.

#include "Sources/Common/Utils/RawRepresentable.hpp"
#include "platform/graphics/UIImage.hpp"

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

enum class SettingsCell { music, fx, vibration, autocheck, rateApp, instagram, privacy, eula, consent, support };

template <>
struct RawValueTable<SettingsCell> {
    static constexpr std::array<std::string_view, 10> values { "music", "fx", "vibration", "autocheck", "rateApp", "instagram",
        "privacy", "eula", "consent", "support" };
};

// The order of the rows on screen, made once.
const std::vector<SettingsCell>& settingsDisplayOrder();
// Whether the row carries a switch (music, fx, vibration, autocheck); the others are links.
bool isSwitchRow(SettingsCell cell);
// The row's catalogue title.
std::string title(SettingsCell cell);
// The row's image asset name ("settings_…_icon"); vibration shares the music icon.
std::string_view iconName(SettingsCell cell);
// The row's icon, loaded now (a missing asset stops the program).
platform::UIImage icon(SettingsCell cell);

template <>
struct std::hash<SettingsCell> {
    std::size_t operator()(SettingsCell cell) const noexcept { return std::hash<std::string_view> {}(rawValue(cell)); }
};
