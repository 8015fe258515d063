/*
 * Turns the events of a touch into state changes and settles which recogniser wins the touch.
 * handleTouch records the touch and its location, then calls the subclass hook for its phase; the
 * hook calls setState, which defeats the rivals through didRecognize before it runs the actions.
 * Actions may disable, detach or release the recogniser, so these paths hold a strong reference to
 * it and work on copies of lists. A finished gesture returns to possible through resetNow, once no
 * live touch is left.
 */
#include "platform/ui/gestures/UIGestureRecognizer.hpp"

#include "platform/ui/core/UIView.hpp"

#include <algorithm>

namespace platform {

UIGestureRecognizer::~UIGestureRecognizer() = default;

// ---- actions ----

void UIGestureRecognizer::addAction(Action action)
{
    // An empty std::function would throw when setState calls it, so it is dropped here.
    if (action)
        actions_.push_back(std::move(action));
}

// ---- state ----

void UIGestureRecognizer::setEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    if (enabled)
        return;
    // shared_from_this needs a shared_ptr owner; the reference lasts through the actions that
    // cancelling runs.
    auto protector = shared_from_this();
    if (isRunning())
        setState(State::cancelled);
    // setState does not reset while touches are down. This forgets them, so their later events are
    // ignored even if the recogniser is enabled again.
    resetNow();
}

void UIGestureRecognizer::finishContinuousGesture(bool touchCancelled)
{
    if (!isRunning())
        setState(State::failed);
    else
        setState(touchCancelled ? State::cancelled : State::ended);
}

void UIGestureRecognizer::setState(State state)
{
    const State old = state_;
    // Only resetNow leads back to possible; asking for it here does nothing.
    if (isOver(old) || (state == old && state != State::changed) || state == State::possible)
        return;
    auto protector = shared_from_this();
    state_ = state;
    // Rivals are defeated once per gesture: possible to began does it, while the later began to
    // ended does not.
    if (old == State::possible && (state == State::began || state == State::ended))
        didRecognize();
    if (state != State::failed) {
        // The copy keeps the loop valid if an action adds another; the new one first runs at the
        // next change.
        for (const auto& action : std::vector<Action>(actions_))
            action(*this);
    }
    // During delivery, handleTouch does the reset after it has removed the lifted touch. Outside
    // it, as from a timer, a gesture with no touches down resets here.
    if (isOver(state_) && !delivering_ && numberOfTouches() == 0)
        resetNow();
}

void UIGestureRecognizer::didRecognize()
{
    // Cancelling a rival runs its actions, which could change touches_, so the loops below use
    // strong copies.
    std::vector<std::shared_ptr<UITouch>> touches;
    for (const auto& weak : touches_) {
        if (auto touch = weak.lock())
            touches.push_back(touch);
    }
    for (const auto& touch : touches) {
        for (const auto& other : std::vector<std::shared_ptr<UIGestureRecognizer>>(touch->recognizers_)) {
            if (other.get() == this || !other->enabled_ || other->view_.expired())
                continue;
            // It keeps the touch, so that it resets only once the touch has lifted.
            if (!other->isTracking(touch.get()))
                other->touches_.push_back(touch);
            // A waiting rival fails silently, a running one is cancelled and tells its actions,
            // and one already over stays as it is.
            if (other->state_ == State::possible)
                other->setState(State::failed);
            else if (other->isRunning())
                other->setState(State::cancelled);
        }
    }
    if (!cancelsTouchesInView_)
        return;
    for (const auto& touch : touches) {
        if (touch->viewCancelled_)
            continue;
        // Marked before the call and checked above, so the view is told at most once per touch.
        touch->viewCancelled_ = true;
        auto view = touch->view();
        if (view && touch->viewSawBegan_)
            view->touchesCancelled({ touch }, UIEvent { { touch }, touch->timestamp() });
    }
}

void UIGestureRecognizer::resetNow()
{
    touches_.clear();
    state_ = State::possible;
    reset();
}

// ---- view and touches ----

CGPoint UIGestureRecognizer::location(const UIView* view) const
{
    return view ? view->convertPointFrom(location_, nullptr) : location_;
}

std::size_t UIGestureRecognizer::numberOfTouches() const
{
    // Expired touches do not count, so a touch that was destroyed cannot hold up the reset.
    return static_cast<std::size_t>(
        std::count_if(touches_.begin(), touches_.end(), [](const auto& weak) { return !weak.expired(); }));
}

bool UIGestureRecognizer::isTracking(const UITouch* touch) const
{
    // An expired entry locks to null and would match a null touch; handleTouch turns null away
    // first.
    return std::any_of(touches_.begin(), touches_.end(), [touch](const auto& weak) { return weak.lock().get() == touch; });
}

void UIGestureRecognizer::detachFromView()
{
    auto protector = shared_from_this();
    if (isRunning())
        setState(State::cancelled);
    // view_ is cleared last, so the actions of the cancellation can still ask for the view.
    resetNow();
    view_.reset();
}

// ---- delivery ----

void UIGestureRecognizer::handleTouch(const std::shared_ptr<UITouch>& touch, const UIEvent& event)
{
    if (!touch || !enabled_ || view_.expired())
        return;
    const UITouch::Phase phase = touch->phase();
    if (phase == UITouch::Phase::began) {
        if (!isTracking(touch.get()))
            touches_.push_back(touch);
    } else if (!isTracking(touch.get())) {
        return; // a touch that began before this recogniser was enabled or attached
    }
    auto protector = shared_from_this();
    location_ = touch->locationInWindow();
    delivering_ = true;
    // A gesture that is over gets no more hooks, but its touches are still tracked until they
    // lift.
    if (!isOver(state_)) {
        const UITouchSet touches { touch };
        switch (phase) {
        case UITouch::Phase::began:
            touchesBegan(touches, event);
            break;
        case UITouch::Phase::moved:
        case UITouch::Phase::stationary:
            touchesMoved(touches, event);
            break;
        case UITouch::Phase::ended:
            touchesEnded(touches, event);
            break;
        case UITouch::Phase::cancelled:
            touchesCancelled(touches, event);
            break;
        }
    }
    delivering_ = false;
    // Removed only after the hook, so the lifting touch still counts while the hook and its
    // actions run.
    if (phase == UITouch::Phase::ended || phase == UITouch::Phase::cancelled) {
        touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                           [&](const auto& weak) { return weak.expired() || weak.lock() == touch; }),
            touches_.end());
    }
    if (isOver(state_) && numberOfTouches() == 0)
        resetNow();
}

// ---- the view's side ----

void UIView::addGestureRecognizer(std::shared_ptr<UIGestureRecognizer> recognizer)
{
    if (!recognizer || recognizer->view_.lock().get() == this)
        return;
    // A recogniser has one view at a time; leaving the old one cancels a running gesture.
    if (auto owner = recognizer->view())
        owner->removeGestureRecognizer(recognizer);
    recognizer->view_ = weakFromThis();
    gestureRecognizers_.push_back(std::move(recognizer));
}

void UIView::removeGestureRecognizer(const std::shared_ptr<UIGestureRecognizer>& recognizer)
{
    auto it = std::find(gestureRecognizers_.begin(), gestureRecognizers_.end(), recognizer);
    if (it == gestureRecognizers_.end())
        return;
    // The argument may refer to the very element being erased, so a copy keeps the recogniser
    // alive for detachFromView.
    auto removed = *it;
    gestureRecognizers_.erase(it);
    removed->detachFromView();
}

} // namespace platform
