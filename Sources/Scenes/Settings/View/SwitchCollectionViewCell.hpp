#pragma once

#include "Sources/Scenes/Settings/View/IconCollectionViewCell.hpp"
#include "Sources/Scenes/Settings/View/SwitchControl.hpp"

#include <functional>

// A switch row: the icon row with the image switch 15 points from its right edge. Each
// flip of the switch calls onToggle (when set) with the new state. Main thread.
class SwitchCollectionViewCell : public IconCollectionViewCell {
public:
    static std::shared_ptr<SwitchCollectionViewCell> create(const platform::CGRect& frame = platform::CGRect::zero());

    // Replaced each time the list configures the row.
    std::function<void(bool isOn)> onToggle;
    const std::shared_ptr<SwitchControl>& switcher() const { return switcher_; }

    // The switch's value-changed action.
    void toggle();

protected:
    friend class platform::UIView;
    SwitchCollectionViewCell() = default;
    void setup() override;

private:
    std::shared_ptr<SwitchControl> switcher_ = SwitchControl::create();
};
