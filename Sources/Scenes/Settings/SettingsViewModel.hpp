#pragma once

#include "Sources/Scenes/Settings/SettingsCell.hpp"

// The settings list's writes. toggle() sends "Settings Switch Toggled" (the row's raw
// value, "On" or "Off"), then stores the change: a sound row adds or removes its kind in
// the stored set (the sound service follows at once); the automatic check stores the
// player's own choice, which from then on wins over the remote setting. Other rows store
// nothing. Stateless; main thread.
class SettingsViewModel {
public:
    void toggle(SettingsCell cell, bool isOn) const;
};
