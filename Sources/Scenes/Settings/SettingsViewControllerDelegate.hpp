#pragma once

#include "Sources/Scenes/Settings/SettingsCell.hpp"

class SettingsViewController;

// Hears the settings list's taps: a row (its body, not its switch) and the back button.
// The settings scene implements it.
class SettingsViewControllerDelegate {
public:
    virtual ~SettingsViewControllerDelegate() = default;
    virtual void settingsViewControllerDidSelect(SettingsViewController& controller, SettingsCell cell) = 0;
    virtual void settingsViewControllerDidClose(SettingsViewController& controller) = 0;
};
