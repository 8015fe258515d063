#pragma once

#include "platform/runloop/Timer.hpp"
#include "platform/ui/gestures/UIGestureRecognizer.hpp"

namespace platform {

// A continuous gesture: a touch held for `minimumPressDuration` seconds without moving
// more than `allowableMovement` points. It begins when the duration has passed (at once,
// on touch-down, for a duration of 0), changes with every move after that, whatever the
// distance, and ends when the touch lifts (cancelled when the touch is cancelled). A touch
// that lifts or moves too far before it begins makes it fail.
class UILongPressGestureRecognizer : public UIGestureRecognizer {
public:
    static std::shared_ptr<UILongPressGestureRecognizer> create()
    {
        return std::shared_ptr<UILongPressGestureRecognizer>(new UILongPressGestureRecognizer());
    }

    double minimumPressDuration() const { return minimumPressDuration_; }
    // Negative and NaN durations count as 0.
    void setMinimumPressDuration(double seconds) { minimumPressDuration_ = seconds > 0 ? seconds : 0; }
    double allowableMovement() const { return allowableMovement_; }
    void setAllowableMovement(double points) { allowableMovement_ = points; }

protected:
    UILongPressGestureRecognizer() = default;
    void touchesBegan(const UITouchSet& touches, const UIEvent& event) override;
    void touchesMoved(const UITouchSet& touches, const UIEvent& event) override;
    void touchesEnded(const UITouchSet& touches, const UIEvent& event) override;
    void touchesCancelled(const UITouchSet& touches, const UIEvent& event) override;
    void reset() override;

private:
    double minimumPressDuration_ = 0.5;
    double allowableMovement_ = 10;
    CGPoint touchDown_; // window coordinates
    std::shared_ptr<Timer> pressTimer_;
};

} // namespace platform
