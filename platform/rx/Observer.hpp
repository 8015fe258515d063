#pragma once

#include "platform/foundation/Cancellable.hpp"

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace platform {

// A subscription: keep it alive (or in a DisposeBag) for as long as events should come.
// Destroying it ends the subscription.
using Disposable = Cancellable;

// The receiver of a stream's events: any number of values, then at most one error or
// one completion. Each callback may be empty.
template <class T>
struct Observer {
    std::function<void(const T&)> onNext;
    std::function<void(std::exception_ptr)> onError;
    std::function<void()> onCompleted;

    void next(const T& value) const
    {
        if (onNext)
            onNext(value);
    }
    void error(std::exception_ptr error) const
    {
        if (onError)
            onError(std::move(error));
    }
    void completed() const
    {
        if (onCompleted)
            onCompleted();
    }
};

// One event of a stream, for code that handles all three kinds in one place.
template <class T>
struct Event {
    enum class Kind { next, error, completed };
    Kind kind = Kind::completed;
    std::optional<T> element;
    std::exception_ptr failure;

    static Event next(T value) { return Event { Kind::next, std::move(value), nullptr }; }
    static Event error(std::exception_ptr failure) { return Event { Kind::error, std::nullopt, std::move(failure) }; }
    static Event completed() { return Event { Kind::completed, std::nullopt, nullptr }; }

    void deliver(const Observer<T>& observer) const
    {
        switch (kind) {
        case Kind::next: observer.next(*element); break;
        case Kind::error: observer.error(failure); break;
        case Kind::completed: observer.completed(); break;
        }
    }
};

// One subscription made of several: disposing it disposes each part, in order.
template <class... Parts>
Disposable combinedDisposable(Parts&&... parts)
{
    auto shared = std::make_shared<std::vector<Disposable>>();
    (shared->push_back(std::forward<Parts>(parts)), ...);
    return Disposable([shared] {
        for (auto& part : *shared)
            part.cancel();
    });
}

} // namespace platform
