/*
 * Counts taps across separate touches and recognises the gesture on the last lift. Between taps
 * the state stays possible, so no reset occurs and the count and first position survive; a timer
 * bounds that wait.
 */
#include "platform/ui/gestures/UITapGestureRecognizer.hpp"

#include <cmath>

namespace platform {

namespace {

double distance(CGPoint a, CGPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Further taps of a multiple tap may land a little further from the first than one tap may move.
constexpr double tapSpread = 45;

} // namespace

void UITapGestureRecognizer::touchesBegan(const UITouchSet&, const UIEvent&)
{
    nextTapTimer_.reset();
    touchDown_ = locationInWindow();
    // Later taps are measured from the first, not the previous one, so a series cannot wander away
    // step by step.
    if (taps_ == 0)
        firstTap_ = touchDown_;
    else if (distance(firstTap_, touchDown_) > tapSpread)
        setState(State::failed);
}

void UITapGestureRecognizer::touchesMoved(const UITouchSet&, const UIEvent&)
{
    if (distance(touchDown_, locationInWindow()) > allowableMovement)
        setState(State::failed);
}

void UITapGestureRecognizer::touchesEnded(const UITouchSet&, const UIEvent&)
{
    // The lift may be at a place that no move event reported.
    if (distance(touchDown_, locationInWindow()) > allowableMovement) {
        setState(State::failed);
        return;
    }
    // For a double tap the first lift makes taps_ 1 and starts the timer; the second makes it 2
    // and ends the gesture.
    if (++taps_ >= tapsRequired_) {
        setState(State::ended);
        return;
    }
    std::weak_ptr<UIGestureRecognizer> weak = weak_from_this();
    nextTapTimer_ = Timer::scheduled(maximumTapInterval, Timer::Repeat::once, [weak](Timer&) {
        // If no touch is down, this failure resets at once and the count returns to 0.
        if (auto self = std::static_pointer_cast<UITapGestureRecognizer>(weak.lock()))
            self->setState(State::failed);
    });
}

void UITapGestureRecognizer::touchesCancelled(const UITouchSet&, const UIEvent&) { setState(State::failed); }

void UITapGestureRecognizer::reset()
{
    taps_ = 0;
    nextTapTimer_.reset();
}

} // namespace platform
