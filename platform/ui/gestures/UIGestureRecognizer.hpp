#pragma once

// Gesture recognisers: objects that a view owns and that read the touches of that view
// and of its subviews before the views do, turning them into a gesture with a state.
//
// Delivery. When a touch starts, the window collects the enabled recognisers of the hit
// view and of each of its ancestors (the deepest view's first) into the touch; every
// event of the touch goes to them first, then to the view. A recogniser that recognises
// its gesture (enters `began`, or `ended` straight from `possible`) makes the others on
// the same touch fail (or cancel, if they were running), and when it cancels touches in
// the view (the default) the view gets touchesCancelled, if it had seen the touch begin,
// and no further events of that touch.
//
// States. Discrete gestures (tap) go possible → ended (= recognized) or failed;
// continuous ones (long press, pan) possible → began → changed ... → ended or cancelled,
// or possible → failed. The actions run synchronously on every entry into began, changed,
// ended and cancelled (not failed), and read the state and location from the recogniser.
// Once a gesture is over and its touches have lifted, the recogniser resets to possible.
// Timers (a long press's duration) run on the main loop, so tests drive them with its
// clock. Main thread only.

#include "platform/graphics/CGPoint.hpp"
#include "platform/ui/core/UIResponder.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace platform {

class UIView;

class UIGestureRecognizer : public std::enable_shared_from_this<UIGestureRecognizer> {
public:
    enum class State { possible, began, changed, ended, cancelled, failed };
    static constexpr State recognized = State::ended;
    using Action = std::function<void(UIGestureRecognizer&)>;

    // ---- creation ----
    virtual ~UIGestureRecognizer();
    UIGestureRecognizer(const UIGestureRecognizer&) = delete;
    UIGestureRecognizer& operator=(const UIGestureRecognizer&) = delete;

    // ---- actions ----
    void addAction(Action action);
    // Target and action: the action runs only while the target lives (it is held weakly).
    template <class Target>
    void addTarget(const std::shared_ptr<Target>& target, void (Target::*action)(UIGestureRecognizer&))
    {
        std::weak_ptr<Target> weak = target;
        addAction([weak, action](UIGestureRecognizer& recognizer) {
            if (auto strong = weak.lock())
                ((*strong).*action)(recognizer);
        });
    }

    // ---- state ----
    State state() const { return state_; }
    bool isEnabled() const { return enabled_; }
    // Disabling cancels a gesture in progress and ignores the touches still down.
    void setEnabled(bool enabled);
    bool cancelsTouchesInView() const { return cancelsTouchesInView_; }
    void setCancelsTouchesInView(bool cancels) { cancelsTouchesInView_ = cancels; }

    // ---- view and touches ----
    // The view it is attached to, if any.
    std::shared_ptr<UIView> view() const { return view_.lock(); }
    // Where the gesture's touch is (or was last), in the view's space; the window's when
    // the view is null.
    CGPoint location(const UIView* view) const;
    std::size_t numberOfTouches() const;

    // ---- delivery ----
    // One event of a touch this recogniser looks at; called by the window.
    void handleTouch(const std::shared_ptr<UITouch>& touch, const UIEvent& event);

protected:
    UIGestureRecognizer() = default;

    // Subclass hooks: the touches of the gesture while it is not over, the touch's
    // location in window coordinates already stored (locationInWindow()).
    virtual void touchesBegan(const UITouchSet& /*touches*/, const UIEvent& /*event*/) { }
    virtual void touchesMoved(const UITouchSet& /*touches*/, const UIEvent& /*event*/) { }
    virtual void touchesEnded(const UITouchSet& /*touches*/, const UIEvent& /*event*/) { }
    virtual void touchesCancelled(const UITouchSet& /*touches*/, const UIEvent& /*event*/) { }
    // Back to the start, for the next gesture; the state is already possible.
    virtual void reset() { }

    // Moves the state on and runs the actions. A gesture that is over (ended, cancelled,
    // failed) stays so until it resets; moving to the state it is in does nothing, except
    // for changed, which runs the actions again.
    void setState(State state);
    CGPoint locationInWindow() const { return location_; }
    // For continuous gestures: begun and not yet over.
    bool isRunning() const { return state_ == State::began || state_ == State::changed; }
    // For continuous gestures, when the touch lifts (or is cancelled): ends (or cancels)
    // a running gesture and fails one that never began.
    void finishContinuousGesture(bool touchCancelled);

private:
    friend class UIView;

    static bool isOver(State state) { return state == State::ended || state == State::cancelled || state == State::failed; }
    // Makes the other recognisers of its touches fail and takes the touches from the views.
    void didRecognize();
    void resetNow();
    void detachFromView();
    bool isTracking(const UITouch* touch) const;

    std::weak_ptr<UIView> view_;
    std::vector<Action> actions_;
    std::vector<std::weak_ptr<UITouch>> touches_;
    State state_ = State::possible;
    bool enabled_ = true;
    bool cancelsTouchesInView_ = true;
    bool delivering_ = false;
    CGPoint location_;
};

} // namespace platform
