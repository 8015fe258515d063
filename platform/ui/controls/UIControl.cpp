/*
 * Follows a touch through began, moved, ended or cancelled, turning it into highlight changes and
 * control events, and delivers those events to a list of registrations. touchesBegan sets the
 * tracking flag that the later phases test; without it they go to forwardWhileDisabled.
 * Target-action pairs and closures share one list, told apart by a null target key, and
 * sendActions works through it by id so that actions may change it as they run. controlEvent
 * builds its streams on the same closures.
 */
#include "platform/ui/controls/UIControl.hpp"

#include <algorithm>

namespace platform {

// ---- state ----

void UIControl::setEnabled(bool enabled)
{
    // Disabling in mid-touch sends no touchCancel. The tracking flag falls first, so the remaining
    // phases of that touch send nothing either.
    enabled_ = enabled;
    if (!enabled && tracking_) {
        tracking_ = false;
        touchInside_ = false;
        setHighlighted(false);
    }
}

void UIControl::setSelected(bool selected) { selected_ = selected; }

void UIControl::setHighlighted(bool highlighted) { highlighted_ = highlighted; }

// Reads the virtual getters, not the fields, so a subclass that overrides one is respected.
// Highlighted and selected together give 1 | 4 = 5.
UIControl::State UIControl::state() const
{
    State state = State::normal;
    if (isHighlighted())
        state = state | State::highlighted;
    if (!isEnabled())
        state = state | State::disabled;
    if (isSelected())
        state = state | State::selected;
    return state;
}

// ---- target-action ----

void UIControl::addRegistration(Registration registration)
{
    // A repeat keeps its id and its place in the order: touchDown (1) and then touchUpInside (64)
    // leave one entry with 65. Closures have no key and are never merged.
    if (registration.targetKey) {
        for (auto& existing : *registrations_) {
            if (existing.targetKey == registration.targetKey && existing.sameAction(registration.action)) {
                existing.events = existing.events | registration.events;
                return;
            }
        }
    }
    // Ids only rise, so one kept by a token or by a running sendActions never comes to mean a
    // later registration.
    registration.id = nextRegistrationId_++;
    registrations_->push_back(std::move(registration));
}

void UIControl::removeRegistrations(
    const void* targetKey, const std::function<bool(const Registration&)>& matches, Event events)
{
    auto& list = *registrations_;
    for (auto& r : list) {
        // The key is tested before the matcher because a closure's registration has an empty
        // sameAction, and calling that would throw. Closures thus stay until their token ends
        // them.
        if (r.targetKey && (!targetKey || r.targetKey == targetKey) && (!matches || matches(r)))
            r.events = r.events & ~events;
    }
    std::erase_if(list, [](const Registration& r) { return r.targetKey && static_cast<std::uint32_t>(r.events) == 0; });
}

void UIControl::removeTarget(const void* target, Event events) { removeRegistrations(target, nullptr, events); }

std::vector<std::shared_ptr<void>> UIControl::allTargets() const
{
    std::vector<std::shared_ptr<void>> targets;
    for (const auto& r : *registrations_) {
        if (!r.targetKey)
            continue;
        auto target = r.target.lock();
        if (target && std::find(targets.begin(), targets.end(), target) == targets.end())
            targets.push_back(std::move(target));
    }
    return targets;
}

Cancellable UIControl::addAction(std::function<void(UIControl&)> action, Event events)
{
    if (!action)
        return Cancellable();
    // The id that addRegistration is about to assign; this holds because a closure is never merged
    // into an existing entry.
    const std::uint64_t id = nextRegistrationId_;
    Registration registration;
    registration.invoke = std::move(action);
    registration.events = events;
    addRegistration(std::move(registration));
    // The token holds the list weakly, so it may outlive the control, and cancelling it then does
    // nothing.
    return Cancellable([weakList = std::weak_ptr(registrations_), id] {
        if (auto list = weakList.lock())
            std::erase_if(*list, [id](const Registration& r) { return r.id == id; });
    });
}

void UIControl::sendActions(Event events)
{
    // An action may release the last outside reference to the control; this one keeps it alive
    // until the loop ends.
    auto protector = sharedFromThis();
    // Registrations added by an action are not in this snapshot and first run at the next send.
    std::vector<std::uint64_t> ids;
    for (const auto& r : *registrations_)
        ids.push_back(r.id);
    // An action may add or remove registrations: each runs only if it is still there.
    for (auto id : ids) {
        auto& list = *registrations_;
        auto it = std::find_if(list.begin(), list.end(), [id](const Registration& r) { return r.id == id; });
        if (it == list.end() || !intersects(it->events, events))
            continue;
        // Runs a copy, since an action that removes its own registration would otherwise destroy
        // the function being executed.
        auto invoke = it->invoke;
        invoke(*this);
    }
}

// ---- streams ----

Observable<UIControl::Event> UIControl::controlEvent(Event events)
{
    std::weak_ptr<UIView> weak = weakFromThis();
    return Observable<Event>::create([weak, events](const Observer<Event>& observer) {
        auto view = weak.lock();
        if (!view)
            return Disposable();
        auto& control = static_cast<UIControl&>(*view);
        // Each event of the combination separately, as it is sent.
        auto parts = std::make_shared<std::vector<Cancellable>>();
        // The loop ends when the shift pushes the bit out of 32 bits. A combination of 65 makes
        // two registrations, for 1 and 64, each reporting its own event.
        for (std::uint32_t bit = 1; bit != 0; bit <<= 1) {
            const Event event = static_cast<Event>(bit);
            if (intersects(events, event))
                parts->push_back(control.addAction([observer, event](UIControl&) { observer.next(event); }, event));
        }
        return Disposable([parts] {
            for (auto& part : *parts)
                part.cancel();
        });
    });
}

// ---- events ----

bool UIControl::isInsideForTracking(CGPoint point, const UIEvent& event) const
{
    // Negative insets grow the rectangle: bounds 100 points wide accept x from -70 to about 170.
    // An overridden pointInside can accept more.
    return pointInside(point, &event) || bounds().insetBy(-trackingSlack, -trackingSlack).contains(point);
}

void UIControl::forwardWhileDisabled(
    const UITouchSet& touches, const UIEvent& event, void (UIResponder::*phase)(const UITouchSet&, const UIEvent&))
{
    // A sequence that began while the control was disabled goes on to the next responder,
    // as on a plain view; the rest of a sequence it tracked stops here.
    if (!forwarding_)
        return;
    if (phase != &UIResponder::touchesMoved)
        forwarding_ = false;
    if (auto* next = nextResponder())
        (next->*phase)(touches, event);
}

void UIControl::touchesBegan(const UITouchSet& touches, const UIEvent& event)
{
    if (!isEnabled()) {
        // Remembered for the whole sequence, so its later phases are still passed on if the
        // control is enabled meanwhile.
        forwarding_ = true;
        UIView::touchesBegan(touches, event);
        return;
    }
    forwarding_ = false;
    if (touches.empty())
        return;
    auto protector = sharedFromThis();
    tracking_ = true;
    touchInside_ = true;
    // Highlighted before the event goes out, so touchDown actions already see the highlighted
    // state.
    setHighlighted(true);
    sendActions(Event::touchDown);
}

void UIControl::touchesMoved(const UITouchSet& touches, const UIEvent& event)
{
    if (!tracking_) {
        forwardWhileDisabled(touches, event, &UIResponder::touchesMoved);
        return;
    }
    if (touches.empty())
        return;
    touchInside_ = isInsideForTracking(touches.front()->location(this), event);
    // Calls setHighlighted only when the touch crosses the edge, not on every move.
    if (isHighlighted() != touchInside_)
        setHighlighted(touchInside_);
}

void UIControl::touchesEnded(const UITouchSet& touches, const UIEvent& event)
{
    if (!tracking_) {
        forwardWhileDisabled(touches, event, &UIResponder::touchesEnded);
        return;
    }
    if (touches.empty())
        return;
    auto protector = sharedFromThis();
    touchInside_ = isInsideForTracking(touches.front()->location(this), event);
    // Tracking ends before the event is sent, so an action that disables the control does not end
    // the touch a second time.
    tracking_ = false;
    setHighlighted(false);
    sendActions(touchInside_ ? Event::touchUpInside : Event::touchUpOutside);
}

void UIControl::touchesCancelled(const UITouchSet& touches, const UIEvent& event)
{
    if (!tracking_) {
        forwardWhileDisabled(touches, event, &UIResponder::touchesCancelled);
        return;
    }
    auto protector = sharedFromThis();
    tracking_ = false;
    touchInside_ = false;
    setHighlighted(false);
    sendActions(Event::touchCancel);
}

} // namespace platform
