#pragma once

#include "platform/foundation/ObserverList.hpp"
#include "platform/rx/Observable.hpp"

#include <memory>
#include <mutex>
#include <utility>

namespace platform {

// Holds a current value and publishes every value accepted afterwards. A subscriber gets
// the current value at once, then each accepted value, synchronously on the accepting
// thread. It never fails and never ends. Copies share one relay (it is a handle), so a
// closure may keep a copy to accept into.
template <class T>
class BehaviorRelay {
public:
    explicit BehaviorRelay(T value)
        : state_(std::make_shared<State>(std::move(value)))
    {
    }

    T value() const
    {
        std::lock_guard lock(state_->mutex);
        return state_->value;
    }

    // Stores the value, then hands it to every subscriber.
    void accept(T value) const
    {
        {
            std::lock_guard lock(state_->mutex);
            state_->value = value;
        }
        state_->observers.notify(value);
    }

    Observable<T> asObservable() const
    {
        return Observable<T>::create([state = state_](const Observer<T>& observer) {
            auto token = state->observers.add([observer](const T& value) { observer.next(value); });
            T current = [&] {
                std::lock_guard lock(state->mutex);
                return state->value;
            }();
            observer.next(current);
            return token;
        });
    }

private:
    struct State {
        explicit State(T initial)
            : value(std::move(initial))
        {
        }
        std::mutex mutex;
        T value;
        ObserverList<const T&> observers;
    };
    std::shared_ptr<State> state_;
};

} // namespace platform
