#pragma once

#include "Sources/Scenes/Settings/SettingsCell.hpp"

#include <memory>
#include <optional>

// One row of the settings list. isOn() is present exactly for the switch rows and is read
// from the settings each time it is asked: a sound row is on while the stored sound kinds
// hold its kind; the automatic check follows the player's own choice once there is one,
// the remote setting "autocheck_answer" until then. Main thread.
class SettingsCellViewModel {
public:
    explicit SettingsCellViewModel(SettingsCell cell)
        : cell_(cell)
    {
    }

    SettingsCell cell() const { return cell_; }
    std::optional<bool> isOn() const;

private:
    SettingsCell cell_;
};
