/*
 * Records a switch change first as an analytics event and then in the shared settings, where the
 * row's kind decides which value is written.
 */
#include "Sources/Scenes/Settings/SettingsViewModel.hpp"

#include "Sources/Services/AppWorld/AppWorld.hpp"

#include <optional>

namespace {

// No value means that the row is not stored as a sound kind, which sends toggle() on to its check
// for autocheck.
std::optional<SoundType> soundType(SettingsCell cell)
{
    switch (cell) {
    case SettingsCell::music: return SoundType::music;
    case SettingsCell::fx: return SoundType::fx;
    case SettingsCell::vibration: return SoundType::vibration;
    default: return std::nullopt;
    }
}

} // namespace

void SettingsViewModel::toggle(SettingsCell cell, bool isOn) const
{
    auto& world = AppWorld::shared();
    world.analytics->send(AnalyticsEvent::plain("Settings Switch Toggled",
        { { "Name", std::string(rawValue(cell)) }, { "State", isOn ? "On" : "Off" } }));
    if (const auto kind = soundType(cell)) {
        // The set is copied, changed and assigned back whole, and only the assignment stores it.
        // Turning fx off with music and fx stored leaves music alone.
        auto kinds = world.settings.app->sounds.value();
        if (isOn)
            kinds.insert(*kind);
        else
            kinds.erase(*kind);
        world.settings.app->sounds = kinds;
    } else if (cell == SettingsCell::autocheck) {
        world.settings.app->autocheckAnswer = std::optional<bool>(isOn);
    }
}
