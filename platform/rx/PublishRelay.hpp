#pragma once

#include "platform/foundation/ObserverList.hpp"
#include "platform/rx/Observable.hpp"

namespace platform {

// Publishes each accepted value to the subscribers of that moment, synchronously on the
// accepting thread; nothing is kept or replayed. Never fails, never ends. Copies share
// one relay.
template <class T>
class PublishRelay {
public:
    void accept(const T& value) const { observers_.notify(value); }

    Observable<T> asObservable() const
    {
        return Observable<T>::create([observers = observers_](const Observer<T>& observer) mutable {
            return observers.add([observer](const T& value) { observer.next(value); });
        });
    }

private:
    ObserverList<const T&> observers_;
};

} // namespace platform
