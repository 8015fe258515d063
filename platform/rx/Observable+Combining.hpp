#pragma once

#include "platform/rx/Observable.hpp"

#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

namespace platform {

// The values of all the streams, as they come. The first error ends the whole; the end
// comes when every stream has ended.
template <class T>
Observable<T> merge(std::vector<Observable<T>> sources)
{
    return Observable<T>::create([sources](const Observer<T>& observer) {
        if (sources.empty()) {
            observer.completed();
            return Disposable();
        }
        auto remaining = std::make_shared<std::size_t>(sources.size());
        auto subscriptions = std::make_shared<std::vector<Disposable>>();
        for (const auto& source : sources) {
            subscriptions->push_back(source.subscribe(Observer<T> {
                [observer](const T& value) { observer.next(value); },
                [observer](std::exception_ptr failure) { observer.error(failure); },
                [observer, remaining] {
                    if (--*remaining == 0)
                        observer.completed();
                },
            }));
        }
        return Disposable([subscriptions] {
            for (auto& subscription : *subscriptions)
                subscription.cancel();
        });
    });
}

// `combine(a, b)` of the latest values of both streams, each time either delivers once
// both have delivered. The first error ends it; it ends when both have ended, or when one
// ends without ever delivering.
template <class A, class B, class Combine>
auto combineLatest(const Observable<A>& first, const Observable<B>& second, Combine combine)
    -> Observable<std::decay_t<std::invoke_result_t<Combine, const A&, const B&>>>
{
    using R = std::decay_t<std::invoke_result_t<Combine, const A&, const B&>>;
    return Observable<R>::create([first, second, combine](const Observer<R>& observer) {
        struct State {
            std::optional<A> a;
            std::optional<B> b;
            int ended = 0;
        };
        auto state = std::make_shared<State>();
        auto emit = [state, combine, observer] {
            if (state->a && state->b)
                observer.next(combine(*state->a, *state->b));
        };
        auto end = [state, observer](bool delivered) {
            if (!delivered || ++state->ended == 2)
                observer.completed();
        };
        auto subscriptionA = first.subscribe(Observer<A> {
            [state, emit](const A& value) {
                state->a = value;
                emit();
            },
            [observer](std::exception_ptr failure) { observer.error(failure); },
            [state, end] { end(state->a.has_value()); },
        });
        auto subscriptionB = second.subscribe(Observer<B> {
            [state, emit](const B& value) {
                state->b = value;
                emit();
            },
            [observer](std::exception_ptr failure) { observer.error(failure); },
            [state, end] { end(state->b.has_value()); },
        });
        return combinedDisposable(std::move(subscriptionA), std::move(subscriptionB));
    });
}

} // namespace platform
