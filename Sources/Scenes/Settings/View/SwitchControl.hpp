#pragma once

#include "platform/ui/controls/UIControl.hpp"
#include "platform/ui/controls/UIImageView.hpp"

#include <memory>

// The game's image switch: it shows the picture "switch_on" or "switch_off", and a tap
// plays the toggle feedback (a selection haptic and the click), flips the switch, then
// sends the value-changed event, in that order. While held its picture shrinks to 95 %.
// Its natural size is 51 × 31 points. It stores nothing: its owner sets isOn. Main
// thread; stops the program when a picture is missing.
class SwitchControl : public platform::UIControl {
public:
    // --- creation (the only way to make one)
    static std::shared_ptr<SwitchControl> create();

    // --- state
    bool isOn() const { return isOn_; }
    // Shows the picture of the state; sends no event.
    void setOn(bool on);
    void setHighlighted(bool highlighted) override;

    // --- parts
    const std::shared_ptr<platform::UIImageView>& imageView() const { return imageView_; }

    // --- layout
    platform::CGSize intrinsicContentSize() const override { return { 51, 31 }; }

protected:
    friend class platform::UIView;
    SwitchControl() = default;

private:
    void setup();
    void showState();
    void toggle();

    bool isOn_ = false;
    std::shared_ptr<platform::UIImageView> imageView_ = platform::UIImageView::create();
};
