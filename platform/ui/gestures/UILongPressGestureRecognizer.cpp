/*
 * Recognises a held touch by racing a timer against movement and lifting. Touch-down stores the
 * start point and schedules the timer, whose callback begins the gesture if it is still possible
 * and a touch is down.
 */
#include "platform/ui/gestures/UILongPressGestureRecognizer.hpp"

#include <cmath>

namespace platform {

void UILongPressGestureRecognizer::touchesBegan(const UITouchSet&, const UIEvent&)
{
    touchDown_ = locationInWindow();
    if (minimumPressDuration_ <= 0) {
        setState(State::began);
        return;
    }
    // Held weakly, so a pending timer does not keep the recogniser alive.
    std::weak_ptr<UIGestureRecognizer> weak = weak_from_this();
    pressTimer_ = Timer::scheduled(minimumPressDuration_, Timer::Repeat::once, [weak](Timer&) {
        auto self = std::static_pointer_cast<UILongPressGestureRecognizer>(weak.lock());
        // The gesture may have failed or lost its touch since the timer was set; then the callback
        // does nothing.
        if (self && self->state() == State::possible && self->numberOfTouches() > 0)
            self->setState(State::began);
    });
}

void UILongPressGestureRecognizer::touchesMoved(const UITouchSet&, const UIEvent&)
{
    if (isRunning()) {
        setState(State::changed);
        return;
    }
    const CGPoint p = locationInWindow();
    // Straight-line distance: with the default of 10, a move of (6, 8) is exactly 10 and still
    // allowed, while (7, 8) is about 10.6 and fails.
    if (std::hypot(p.x - touchDown_.x, p.y - touchDown_.y) > allowableMovement_)
        setState(State::failed);
}

void UILongPressGestureRecognizer::touchesEnded(const UITouchSet&, const UIEvent&) { finishContinuousGesture(false); }

void UILongPressGestureRecognizer::touchesCancelled(const UITouchSet&, const UIEvent&) { finishContinuousGesture(true); }

void UILongPressGestureRecognizer::reset() { pressTimer_.reset(); }

} // namespace platform
