#pragma once

#include "platform/runloop/Clock.hpp"
#include "platform/ui/gestures/UIGestureRecognizer.hpp"

#include <vector>

namespace platform {

// A continuous gesture: a touch that drags. It begins once the touch has moved
// `hysteresis` points from where it went down, changes with every move, and ends when the
// touch lifts (cancelled when the touch is cancelled); a touch that lifts before it has
// moved that far makes it fail. The translation is measured from the touch-down point
// (so it already holds the hysteresis when the gesture begins), or from wherever
// setTranslation() put it.
class UIPanGestureRecognizer : public UIGestureRecognizer {
public:
    static std::shared_ptr<UIPanGestureRecognizer> create()
    {
        return std::shared_ptr<UIPanGestureRecognizer>(new UIPanGestureRecognizer());
    }

    static constexpr double hysteresis = 10;

    // The drag so far as a vector in the view's space (the window's when null).
    CGPoint translation(const UIView* view) const;
    // Makes the current translation in the view's space the given one.
    void setTranslation(CGPoint translation, const UIView* view);
    // Points per second in the view's space over the last tenth of a second of moves.
    CGPoint velocity(const UIView* view) const;

protected:
    UIPanGestureRecognizer() = default;
    void touchesBegan(const UITouchSet& touches, const UIEvent& event) override;
    void touchesMoved(const UITouchSet& touches, const UIEvent& event) override;
    void touchesEnded(const UITouchSet& touches, const UIEvent& event) override;
    void touchesCancelled(const UITouchSet& touches, const UIEvent& event) override;
    void reset() override;

private:
    struct Sample {
        Clock::time_point time;
        CGPoint location; // window coordinates
    };

    void addSample(const UITouchSet& touches);

    CGPoint origin_; // window coordinates: where the translation is zero
    CGPoint touchDown_;
    std::vector<Sample> samples_;
};

} // namespace platform
