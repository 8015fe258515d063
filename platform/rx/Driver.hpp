#pragma once

#include "platform/rx/Observable.hpp"

#include <functional>
#include <utility>

namespace platform {

// The stream kind that screens bind to: it delivers on the main thread (through the
// MainScheduler), never fails (an error was replaced by a fallback when the driver was
// made), and shares one subscription to its source among all its observers, replaying the
// latest value to each new one. Made by Observable::asDriver or Driver::just. Copies share
// the same stream. Main thread only.
template <class T>
class Driver {
public:
    // One value, delivered to each observer, then the end.
    static Driver just(T value)
    {
        auto fallback = value;
        return Observable<T>::just(std::move(value)).asDriver(std::move(fallback));
    }

    Observable<T> asObservable() const { return source_; }

    // Calls `onNext` with every value; the driver cannot fail.
    [[nodiscard]] Disposable drive(std::function<void(const T&)> onNext) const { return source_.subscribe(std::move(onNext)); }
    // Feeds every value into a relay or observable property (anything with accept(value)).
    template <class Target>
        requires rx_detail::Accepting<Target, T>
    [[nodiscard]] Disposable drive(Target target) const
    {
        return source_.bind(std::move(target));
    }

private:
    template <class>
    friend class Observable;

    explicit Driver(Observable<T> shared)
        : source_(std::move(shared))
    {
    }

    Observable<T> source_;
};

template <class T>
Driver<T> Observable<T>::asDriver(T fallback) const
{
    return Driver<T>(catchAndReturn(std::move(fallback)).observeOnMain().shareReplayLatest());
}

} // namespace platform
