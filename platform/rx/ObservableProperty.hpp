#pragma once

#include "platform/rx/BehaviorRelay.hpp"

#include <utility>

namespace platform {

// A value that is read and assigned like a plain field and publishes every change: an
// assignment, or a change made in place with mutate(). Its projected value is an
// observable property (a BehaviorRelay handle) that can be observed, where a new
// subscriber receives the current value first, and bound to: values bound into it are
// assigned. Publication is synchronous, on the thread that makes the change.
//
// The owner holds the property as a member; the projected value may outlive it.
template <class T>
class ObservableProperty {
public:
    explicit ObservableProperty(T initial)
        : relay_(std::move(initial))
    {
    }
    ObservableProperty(const ObservableProperty&) = delete;
    ObservableProperty& operator=(const ObservableProperty&) = delete;

    // ---- The wrapped value -------------------------------------------------------------
    T value() const { return relay_.value(); }
    operator T() const { return value(); }
    void set(T value) { relay_.accept(std::move(value)); }
    ObservableProperty& operator=(T value)
    {
        set(std::move(value));
        return *this;
    }
    // Changes the value in place and publishes the result.
    template <class Change>
    void mutate(Change change)
    {
        T value = relay_.value();
        change(value);
        set(std::move(value));
    }
    // What bindings call.
    void accept(T value) { set(std::move(value)); }

    // ---- The projected value -----------------------------------------------------------
    const BehaviorRelay<T>& projectedValue() const { return relay_; }
    Observable<T> asObservable() const { return relay_.asObservable(); }

private:
    BehaviorRelay<T> relay_;
};

} // namespace platform
