/*
 * Follows a dragging touch and reports its translation and velocity. Every touch-down and move
 * adds a timed sample in window coordinates before the state changes, so actions read values that
 * include the current event. Translation is the distance from a movable origin, kept apart from
 * the touch-down point that decides when the pan begins.
 */
#include "platform/ui/gestures/UIPanGestureRecognizer.hpp"

#include "platform/ui/core/UIView.hpp"

#include <chrono>
#include <cmath>

namespace platform {

namespace {

constexpr auto velocityWindow = std::chrono::milliseconds(100);

// The vector from `from` to `to` (window points) in the view's space.
CGPoint vectorIn(const UIView* view, CGPoint from, CGPoint to)
{
    // Both ends are converted before subtracting, so the view's offset cancels out of the vector.
    if (view) {
        from = view->convertPointFrom(from, nullptr);
        to = view->convertPointFrom(to, nullptr);
    }
    return { to.x - from.x, to.y - from.y };
}

} // namespace

CGPoint UIPanGestureRecognizer::translation(const UIView* view) const
{
    return vectorIn(view, origin_, locationInWindow());
}

void UIPanGestureRecognizer::setTranslation(CGPoint translation, const UIView* view)
{
    const CGPoint current = view ? view->convertPointFrom(locationInWindow(), nullptr) : locationInWindow();
    // With the touch at x 150 and a wanted translation of 20, the origin becomes 130, and
    // translation() then gives 20. touchDown_ stays, so the starting threshold is unaffected.
    const CGPoint origin { current.x - translation.x, current.y - translation.y };
    origin_ = view ? view->convertPointTo(origin, nullptr) : origin;
}

CGPoint UIPanGestureRecognizer::velocity(const UIView* view) const
{
    if (samples_.size() < 2)
        return {};
    const Sample& last = samples_.back();
    // The oldest sample within the window, or the one just before the last.
    auto first = samples_.begin();
    // For samples at 0, 120, 160 and 200 ms the loop skips the first, 200 ms old, and stops at
    // 120. A movement of 16 points since then gives 16 / 0.08 = 200 points per second.
    while (first + 2 != samples_.end() && last.time - first->time > velocityWindow)
        ++first;
    const double seconds = std::chrono::duration<double>(last.time - first->time).count();
    // Samples with equal times give zero instead of a division by zero.
    if (!(seconds > 0))
        return {};
    const CGPoint moved = vectorIn(view, first->location, last.location);
    return { moved.x / seconds, moved.y / seconds };
}

void UIPanGestureRecognizer::addSample(const UITouchSet& touches)
{
    const Clock::time_point time = touches.empty() ? Clock::time_point {} : touches.front()->timestamp();
    samples_.push_back({ time, locationInWindow() });
    // Keep what the velocity can still use.
    while (samples_.size() > 2 && time - samples_[1].time > velocityWindow)
        samples_.erase(samples_.begin());
}

void UIPanGestureRecognizer::touchesBegan(const UITouchSet& touches, const UIEvent&)
{
    touchDown_ = origin_ = locationInWindow();
    addSample(touches);
}

void UIPanGestureRecognizer::touchesMoved(const UITouchSet& touches, const UIEvent&)
{
    addSample(touches);
    if (isRunning()) {
        setState(State::changed);
        return;
    }
    const CGPoint p = locationInWindow();
    // Reaching the threshold counts: a move of (6, 8) is exactly 10 and begins the pan. That event
    // runs the actions once, as began; changed starts with the next move.
    if (std::hypot(p.x - touchDown_.x, p.y - touchDown_.y) >= hysteresis)
        setState(State::began);
}

void UIPanGestureRecognizer::touchesEnded(const UITouchSet& touches, const UIEvent&)
{
    // A lift where the last move was adds no movement; it would only slow the velocity.
    if (samples_.empty() || samples_.back().location != locationInWindow())
        addSample(touches);
    // Comes after the sample, since the actions of the ending may read the velocity.
    finishContinuousGesture(false);
}

void UIPanGestureRecognizer::touchesCancelled(const UITouchSet&, const UIEvent&) { finishContinuousGesture(true); }

// Old samples would distort the next pan's velocity; both points are set anew at touch-down.
void UIPanGestureRecognizer::reset() { samples_.clear(); }

} // namespace platform
