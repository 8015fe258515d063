#pragma once

#include "platform/runloop/Timer.hpp"
#include "platform/ui/gestures/UIGestureRecognizer.hpp"

#include <algorithm>

namespace platform {

// A discrete gesture: the given number of taps in the same place. A tap is a touch that
// lifts within `allowableMovement` points of where it went down; the next tap must start
// within `maximumTapInterval` seconds of the last lift and near the first tap. The gesture
// is recognised on the lift of the last tap; it fails when a touch moves too far, is
// cancelled, or the next tap does not come in time.
class UITapGestureRecognizer : public UIGestureRecognizer {
public:
    static std::shared_ptr<UITapGestureRecognizer> create()
    {
        return std::shared_ptr<UITapGestureRecognizer>(new UITapGestureRecognizer());
    }

    int numberOfTapsRequired() const { return tapsRequired_; }
    void setNumberOfTapsRequired(int taps) { tapsRequired_ = std::max(taps, 1); }

    static constexpr double allowableMovement = 10;
    static constexpr double maximumTapInterval = 0.35;

protected:
    UITapGestureRecognizer() = default;
    void touchesBegan(const UITouchSet& touches, const UIEvent& event) override;
    void touchesMoved(const UITouchSet& touches, const UIEvent& event) override;
    void touchesEnded(const UITouchSet& touches, const UIEvent& event) override;
    void touchesCancelled(const UITouchSet& touches, const UIEvent& event) override;
    void reset() override;

private:
    int tapsRequired_ = 1;
    int taps_ = 0;
    CGPoint firstTap_;  // window coordinates
    CGPoint touchDown_; // window coordinates
    std::shared_ptr<Timer> nextTapTimer_;
};

} // namespace platform
