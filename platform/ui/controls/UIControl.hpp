#pragma once

// The base of views that turn touches into actions: buttons, switches, the hint counter.
// A control tracks the touch that starts in it, keeps its highlighted state while the
// touch stays inside (with the platform's slack of 70 points around the bounds), and
// sends its control events to the registered target-action pairs and closures, in the
// order they were registered. Targets are held weakly: a target that has died is skipped.
// A disabled control tracks nothing and passes its touches on to its next responder, as a
// plain view does. Main thread only.

#include "platform/foundation/Cancellable.hpp"
#include "platform/rx/DisposeBag.hpp"
#include "platform/rx/Observable.hpp"
#include "platform/ui/core/UIView.hpp"

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace platform {

class UIControl : public UIView {
public:
    // The parts of a control's state; a state is a combination (normal is none of them).
    enum class State : std::uint32_t {
        normal = 0,
        highlighted = 1 << 0,
        disabled = 1 << 1,
        selected = 1 << 2,
    };

    // What happened to a control; registrations take a combination.
    enum class Event : std::uint32_t {
        touchDown = 1 << 0,
        touchUpInside = 1 << 6,
        touchUpOutside = 1 << 7,
        touchCancel = 1 << 8,
        valueChanged = 1 << 12,
        allTouchEvents = 0x0000'0FFF,
        allEvents = 0xFFFF'FFFF,
    };

    // How far around its bounds a tracked touch still counts as inside.
    static constexpr CGFloat trackingSlack = 70;

    // ---- creation ----
    static std::shared_ptr<UIControl> create(const CGRect& frame = CGRect::zero()) { return make<UIControl>(frame); }

    // ---- state ----
    virtual bool isEnabled() const { return enabled_; }
    // Disabling ends the tracking of a touch in progress (no further events for it).
    virtual void setEnabled(bool enabled);
    virtual bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected);
    virtual bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted);
    State state() const;
    bool isTracking() const { return tracking_; }
    // Whether the tracked touch is within the bounds and the slack (false when not tracking).
    bool isTouchInside() const { return tracking_ && touchInside_; }

    // ---- target-action ----
    // Registers `action` of `target` for the events. The same target and action registered
    // again adds the new events to the existing registration, so it never runs twice for
    // one event. The action takes no argument or the sending control.
    template <class T, class Method>
    void addTarget(const std::shared_ptr<T>& target, Method action, Event events);
    // Removes `action` of `target` from the events (a registration left with no event is
    // dropped).
    template <class T, class Method>
    void removeTarget(const std::shared_ptr<T>& target, Method action, Event events);
    // Removes every action of `target` (null: of every target) from the events.
    void removeTarget(const void* target, Event events);
    // The live targets, each once, in the order they were first registered.
    std::vector<std::shared_ptr<void>> allTargets() const;
    // A closure for the events; it runs until the returned token is dropped.
    [[nodiscard]] Cancellable addAction(std::function<void(UIControl&)> action, Event events);
    // Runs every registration for the events now, as a touch would.
    void sendActions(Event events);

    // ---- streams ----
    // The events as a stream: each one that happens is delivered, synchronously, while the
    // subscription lasts. The control is held weakly: a subscription made after it died
    // gets nothing.
    Observable<Event> controlEvent(Event events);
    // Ends, with the control, the subscriptions that the control makes on itself.
    DisposeBag& disposeBag() { return disposeBag_; }

    // ---- events ----
    void touchesBegan(const UITouchSet& touches, const UIEvent& event) override;
    void touchesMoved(const UITouchSet& touches, const UIEvent& event) override;
    void touchesEnded(const UITouchSet& touches, const UIEvent& event) override;
    void touchesCancelled(const UITouchSet& touches, const UIEvent& event) override;

protected:
    friend class UIView;
    UIControl() = default;

private:
    struct Registration {
        std::uint64_t id = 0;
        std::weak_ptr<void> target;
        const void* targetKey = nullptr; // null for a closure
        std::any action; // the member pointer, to recognise a repeat
        std::function<bool(const std::any&)> sameAction;
        std::function<void(UIControl&)> invoke;
        Event events {};
    };

    void addRegistration(Registration registration);
    void forwardWhileDisabled(
        const UITouchSet& touches, const UIEvent& event, void (UIResponder::*phase)(const UITouchSet&, const UIEvent&));
    void removeRegistrations(
        const void* targetKey, const std::function<bool(const Registration&)>& matches, Event events);
    // Whether a point in this view's space counts as inside for tracking.
    bool isInsideForTracking(CGPoint point, const UIEvent& event) const;

    bool enabled_ = true;
    bool selected_ = false;
    bool highlighted_ = false;
    bool tracking_ = false;
    bool touchInside_ = false;
    bool forwarding_ = false; // passing a sequence on while disabled
    std::uint64_t nextRegistrationId_ = 1;
    std::shared_ptr<std::vector<Registration>> registrations_ = std::make_shared<std::vector<Registration>>();
    // Last, so that it ends the control's own subscriptions before anything else goes.
    DisposeBag disposeBag_;
};

// ---- flag arithmetic ----

constexpr UIControl::State operator|(UIControl::State a, UIControl::State b)
{
    return static_cast<UIControl::State>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr UIControl::Event operator|(UIControl::Event a, UIControl::Event b)
{
    return static_cast<UIControl::Event>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr UIControl::Event operator&(UIControl::Event a, UIControl::Event b)
{
    return static_cast<UIControl::Event>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
constexpr UIControl::Event operator~(UIControl::Event a)
{
    return static_cast<UIControl::Event>(~static_cast<std::uint32_t>(a));
}
// Whether the two combinations share an event.
constexpr bool intersects(UIControl::Event a, UIControl::Event b) { return static_cast<std::uint32_t>(a & b) != 0; }

// ---- templates ----

template <class T, class Method>
void UIControl::addTarget(const std::shared_ptr<T>& target, Method action, Event events)
{
    static_assert(std::is_member_function_pointer_v<Method>, "an action is a member function of the target");
    if (!target || !action)
        return;
    Registration registration;
    registration.target = target;
    registration.targetKey = target.get();
    registration.action = action;
    registration.sameAction = [action](const std::any& other) {
        const Method* method = std::any_cast<Method>(&other);
        return method && *method == action;
    };
    std::weak_ptr<T> weakTarget = target;
    registration.invoke = [weakTarget, action](UIControl& sender) {
        auto strong = weakTarget.lock();
        if (!strong)
            return;
        if constexpr (std::is_invocable_v<Method, T&, UIControl&>)
            ((*strong).*action)(sender);
        else
            ((*strong).*action)();
    };
    registration.events = events;
    addRegistration(std::move(registration));
}

template <class T, class Method>
void UIControl::removeTarget(const std::shared_ptr<T>& target, Method action, Event events)
{
    if (!target)
        return;
    removeRegistrations(
        target.get(), [action](const Registration& r) { return r.sameAction(std::any(action)); }, events);
}

} // namespace platform
