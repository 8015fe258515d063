/*
 * Works out a row's switch state from the shared settings at each call and keeps no copy; link
 * rows yield no value.
 */
#include "Sources/Scenes/Settings/SettingsCellViewModel.hpp"

#include "Sources/Services/AppWorld/AppWorld.hpp"

std::optional<bool> SettingsCellViewModel::isOn() const
{
    const auto& settings = AppWorld::shared().settings;
    const auto holds = [&](SoundType kind) { return settings.app->sounds.value().contains(kind); };
    switch (cell_) {
    case SettingsCell::music: return holds(SoundType::music);
    case SettingsCell::fx: return holds(SoundType::fx);
    case SettingsCell::vibration: return holds(SoundType::vibration);
    case SettingsCell::autocheck:
        // A stored false is still a choice and wins over a remote true; only an absent value falls
        // through to the remote setting.
        return settings.app->autocheckAnswer.value().value_or(settings.remote[&RemoteSettings::autocheckAnswer]);
    default: return std::nullopt;
    }
}
