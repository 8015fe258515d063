#pragma once

// Reactive streams, small and single-threaded: an Observable is a recipe for a stream of
// values that ends with at most one error or completion. Subscribing runs the recipe and
// returns a Disposable; the subscription lasts until that token dies (keep it, or put it
// in a DisposeBag) or until the stream ends. After an error, a completion or disposal no
// further event reaches the observer.
//
// Events are delivered synchronously on the thread that produces them, unless an
// operator says otherwise: observeOnMain() moves delivery to the main thread through the
// MainScheduler, debounce() waits on the main loop's clock. State holders are
// BehaviorRelay, PublishRelay and ObservableProperty; Driver is the main-thread,
// never-failing, shared form that screens bind to. Streams that use timers (debounce)
// are subscribed to and disposed of on the main thread.
//
// Operators: map, filter, distinctUntilChanged, skip, take, startWith, observeOnMain,
// debounce, catchAndReturn, shareReplayLatest, debug, bind, asDriver; merge and
// combineLatest are in Observable+Combining.hpp.

#include "platform/foundation/Description.hpp"
#include "platform/runloop/Clock.hpp"
#include "platform/runloop/RunLoop.hpp"
#include "platform/runloop/Timer.hpp"
#include "platform/rx/MainScheduler.hpp"
#include "platform/rx/Observer.hpp"

#include <algorithm>
#include <atomic>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <source_location>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

template <class T>
class Driver;

namespace rx_detail {

// The guard between a stream and one subscriber: stops events after the end or after
// disposal, and disposes the upstream subscription when the stream ends.
template <class T>
struct Sink {
    explicit Sink(Observer<T> observer, std::function<void()> onDisposed)
        : observer(std::move(observer))
        , onDisposed(std::move(onDisposed))
    {
    }

    void finish()
    {
        Disposable upstreamToEnd;
        std::function<void()> disposedCallback;
        {
            std::lock_guard lock(mutex);
            if (finished)
                return;
            finished = true;
            upstreamToEnd = std::move(upstream);
            disposedCallback = std::move(onDisposed);
        }
        upstreamToEnd.cancel();
        if (disposedCallback)
            disposedCallback();
    }

    void attach(Disposable subscription)
    {
        {
            std::lock_guard lock(mutex);
            if (!finished) {
                upstream = std::move(subscription);
                return;
            }
        }
        subscription.cancel();  // the stream ended while it was being subscribed to
    }

    Observer<T> observer;
    std::function<void()> onDisposed;
    std::atomic<bool> stopped { false };
    std::mutex mutex;
    bool finished = false;
    Disposable upstream;
};

void printDebugLine(const std::string& line);
std::string describeError(const std::exception_ptr& error);

} // namespace rx_detail

// Where the debug operator writes its lines (standard output until replaced); tests
// install their own. An empty sink restores the default.
void setRxDebugSink(std::function<void(const std::string&)> sink);

template <class T>
class Observable {
public:
    using Element = T;
    using SubscribeFunction = std::function<Disposable(const Observer<T>&)>;

    // ---- Creation ----------------------------------------------------------------------
    // A stream whose subscription runs `subscribe` with the subscriber's observer and
    // ends, when disposed, with the Disposable it returns.
    static Observable create(SubscribeFunction subscribe) { return Observable(std::move(subscribe)); }
    static Observable just(T value)
    {
        return create([value = std::move(value)](const Observer<T>& observer) {
            observer.next(value);
            observer.completed();
            return Disposable();
        });
    }
    static Observable empty()
    {
        return create([](const Observer<T>& observer) {
            observer.completed();
            return Disposable();
        });
    }
    static Observable never()
    {
        return create([](const Observer<T>&) { return Disposable(); });
    }
    static Observable error(std::exception_ptr failure)
    {
        return create([failure](const Observer<T>& observer) {
            observer.error(failure);
            return Disposable();
        });
    }

    // ---- Subscribing -------------------------------------------------------------------
    [[nodiscard]] Disposable subscribe(Observer<T> observer, std::function<void()> onDisposed = {}) const
    {
        auto sink = std::make_shared<rx_detail::Sink<T>>(std::move(observer), std::move(onDisposed));
        Observer<T> guarded {
            [sink](const T& value) {
                if (!sink->stopped)
                    sink->observer.next(value);
            },
            [sink](std::exception_ptr failure) {
                if (sink->stopped.exchange(true))
                    return;
                sink->observer.error(failure);
                sink->finish();
            },
            [sink] {
                if (sink->stopped.exchange(true))
                    return;
                sink->observer.completed();
                sink->finish();
            },
        };
        sink->attach((*subscribe_)(guarded));
        return Disposable([sink] {
            sink->stopped = true;
            sink->finish();
        });
    }

    [[nodiscard]] Disposable subscribe(std::function<void(const T&)> onNext,
        std::function<void(std::exception_ptr)> onError = {}, std::function<void()> onCompleted = {},
        std::function<void()> onDisposed = {}) const
    {
        return subscribe(Observer<T> { std::move(onNext), std::move(onError), std::move(onCompleted) },
            std::move(onDisposed));
    }

    // Feeds every value into the target: a relay or observable property (anything with
    // accept(value)) or a callable. An error ends the binding and is reported
    // (reportProblem): a binding is for streams that do not fail.
    template <class Target>
    [[nodiscard]] Disposable bind(Target target) const;

    // ---- Transforming ------------------------------------------------------------------
    // A transform that throws ends the stream with that error.
    template <class Transform>
    auto map(Transform transform) const -> Observable<std::decay_t<std::invoke_result_t<Transform, const T&>>>
    {
        using R = std::decay_t<std::invoke_result_t<Transform, const T&>>;
        auto source = *this;
        return Observable<R>::create([source, transform](const Observer<R>& observer) {
            return source.subscribe(Observer<T> {
                [observer, transform](const T& value) {
                    std::optional<R> mapped;
                    try {
                        mapped.emplace(transform(value));
                    } catch (...) {
                        observer.error(std::current_exception());
                        return;
                    }
                    observer.next(*mapped);
                },
                [observer](std::exception_ptr failure) { observer.error(failure); },
                [observer] { observer.completed(); },
            });
        });
    }

    template <class Predicate>
    Observable filter(Predicate predicate) const
    {
        return lift([predicate](const Observer<T>& observer) {
            return [observer, predicate](const T& value) {
                if (predicate(value))
                    observer.next(value);
            };
        });
    }

    // Drops a value equal to the one delivered just before it.
    Observable distinctUntilChanged() const
    {
        return distinctUntilChanged([](const T& a, const T& b) { return a == b; });
    }
    template <class Equal>
    Observable distinctUntilChanged(Equal equal) const
    {
        return lift([equal](const Observer<T>& observer) {
            auto last = std::make_shared<std::optional<T>>();
            return [observer, equal, last](const T& value) {
                if (*last && equal(**last, value))
                    return;
                *last = value;
                observer.next(value);
            };
        });
    }

    // Drops the first `count` values.
    Observable skip(std::size_t count) const
    {
        return lift([count](const Observer<T>& observer) {
            auto skipped = std::make_shared<std::size_t>(0);
            return [observer, count, skipped](const T& value) {
                if (*skipped < count) {
                    ++*skipped;
                    return;
                }
                observer.next(value);
            };
        });
    }

    // The first `count` values, then the end; take(0) ends at once.
    Observable take(std::size_t count) const
    {
        auto source = *this;
        return create([source, count](const Observer<T>& observer) {
            if (count == 0) {
                observer.completed();
                return Disposable();
            }
            auto taken = std::make_shared<std::size_t>(0);
            return source.subscribe(Observer<T> {
                [observer, count, taken](const T& value) {
                    if (*taken >= count)
                        return;
                    observer.next(value);
                    if (++*taken == count)
                        observer.completed();
                },
                [observer](std::exception_ptr failure) { observer.error(failure); },
                [observer] { observer.completed(); },
            });
        });
    }

    // Delivers `value` first, then the stream.
    Observable startWith(T value) const
    {
        auto source = *this;
        return create([source, value](const Observer<T>& observer) {
            observer.next(value);
            return source.subscribe(observer);
        });
    }

    // An error becomes `value` followed by the end of the stream.
    Observable catchAndReturn(T value) const
    {
        auto source = *this;
        return create([source, value](const Observer<T>& observer) {
            return source.subscribe(Observer<T> {
                [observer](const T& element) { observer.next(element); },
                [observer, value](std::exception_ptr) {
                    observer.next(value);
                    observer.completed();
                },
                [observer] { observer.completed(); },
            });
        });
    }

    // ---- Time and threads --------------------------------------------------------------
    // Delivers every event through the MainScheduler: at once when published on the main
    // thread outside any other main-scheduler delivery, otherwise in a later turn of the
    // main loop, in order. Pending deliveries are dropped when the subscription ends.
    Observable observeOnMain() const
    {
        auto source = *this;
        return create([source](const Observer<T>& observer) {
            auto active = std::make_shared<std::atomic<bool>>(true);
            auto forward = [observer, active](Event<T> event) {
                MainScheduler::schedule([observer, active, event = std::move(event)] {
                    if (*active)
                        event.deliver(observer);
                });
            };
            return combinedDisposable(
                Disposable([active] { *active = false; }),
                source.subscribe(Observer<T> {
                    [forward](const T& value) { forward(Event<T>::next(value)); },
                    [forward](std::exception_ptr failure) { forward(Event<T>::error(failure)); },
                    [forward] { forward(Event<T>::completed()); },
                }));
        });
    }

    // Passes a value on only when no newer one has come within `dueTime` on the main
    // loop's clock, and then the newest. The end of the stream delivers a waiting value
    // first; an error drops it. Main thread only.
    Observable debounce(Duration dueTime) const
    {
        auto source = *this;
        return create([source, dueTime](const Observer<T>& observer) {
            struct State {
                std::optional<T> pending;
                std::shared_ptr<Timer> timer;
            };
            auto state = std::make_shared<State>();
            auto upstream = source.subscribe(Observer<T> {
                [observer, state, dueTime](const T& value) {
                    state->pending = value;
                    // Replacing the timer cancels the previous one.
                    state->timer = Timer::create(dueTime, Timer::Repeat::once,
                        [observer, weak = std::weak_ptr<State>(state)](Timer&) {
                            auto current = weak.lock();
                            if (!current || !current->pending)
                                return;
                            T value = std::move(*current->pending);
                            current->pending.reset();
                            observer.next(value);
                        });
                    RunLoop::main().add(state->timer, RunLoop::Mode::common);
                },
                [observer, state](std::exception_ptr failure) {
                    state->timer.reset();
                    state->pending.reset();
                    observer.error(failure);
                },
                [observer, state] {
                    state->timer.reset();
                    if (auto value = std::exchange(state->pending, std::nullopt))
                        observer.next(*value);
                    observer.completed();
                },
            });
            return combinedDisposable(std::move(upstream), Disposable([state] {
                state->timer.reset();
                state->pending.reset();
            }));
        });
    }
    Observable debounce(double seconds) const { return debounce(durationFromSeconds(seconds)); }

    // ---- Sharing -----------------------------------------------------------------------
    // One subscription to this stream shared by every subscriber while at least one is
    // subscribed; a new subscriber first receives the latest value. When the last one
    // leaves, or the stream ends, the shared subscription ends and the latest value is
    // forgotten; the next subscriber starts a new one. Main thread only.
    Observable shareReplayLatest() const;

    // A Driver over this stream: delivered on the main thread, an error replaced by
    // `fallback` (then the end), one shared subscription replaying the latest value.
    Driver<T> asDriver(T fallback) const;

    // ---- Debugging ---------------------------------------------------------------------
    // In development builds, writes every event of each subscription (subscribed, each
    // value, error, completion, disposal) as a time-stamped line "<time>: <identifier> ->
    // ...", to the debug sink. `trimOutput` cuts long values to 40 characters. In other
    // builds the stream passes through untouched and nothing is written.
    Observable debug(std::string identifier = "", bool trimOutput = false,
        std::source_location location = std::source_location::current()) const;

private:
    template <class>
    friend class Observable;

    explicit Observable(SubscribeFunction subscribe)
        : subscribe_(std::make_shared<const SubscribeFunction>(std::move(subscribe)))
    {
    }

    // An operator that only changes how values pass: `makeOnNext(observer)` gives the
    // value handler for one subscription; errors and completion pass through.
    template <class MakeOnNext>
    Observable lift(MakeOnNext makeOnNext) const
    {
        auto source = *this;
        return create([source, makeOnNext](const Observer<T>& observer) {
            return source.subscribe(Observer<T> {
                makeOnNext(observer),
                [observer](std::exception_ptr failure) { observer.error(failure); },
                [observer] { observer.completed(); },
            });
        });
    }

    std::shared_ptr<const SubscribeFunction> subscribe_;
};

// ---- Sharing ---------------------------------------------------------------------------------

namespace rx_detail {

template <class T>
struct SharedConnection {
    std::vector<std::pair<std::uint64_t, Observer<T>>> observers;
    std::uint64_t nextObserver = 0;
    std::optional<T> latest;
    Disposable upstream;
    bool ended = false;

    void broadcast(const Event<T>& event)
    {
        auto snapshot = observers;
        for (const auto& [id, observer] : snapshot) {
            const bool stillThere = std::any_of(observers.begin(), observers.end(),
                [id = id](const auto& entry) { return entry.first == id; });
            if (stillThere)
                event.deliver(observer);
        }
    }
};

} // namespace rx_detail

template <class T>
Observable<T> Observable<T>::shareReplayLatest() const
{
    struct Shared {
        Observable<T> source;
        std::shared_ptr<rx_detail::SharedConnection<T>> current;
    };
    auto shared = std::make_shared<Shared>(Shared { *this, nullptr });
    return create([shared](const Observer<T>& observer) {
        using Connection = rx_detail::SharedConnection<T>;
        auto connection = shared->current;
        const bool connect = !connection;
        if (connect) {
            connection = std::make_shared<Connection>();
            shared->current = connection;
        }
        const std::uint64_t id = connection->nextObserver++;
        connection->observers.emplace_back(id, observer);
        if (connection->latest)
            observer.next(*connection->latest);

        if (connect) {
            std::weak_ptr<Connection> weakConnection = connection;
            std::weak_ptr<Shared> weakShared = shared;
            auto end = [weakConnection, weakShared](const Event<T>& event) {
                auto ended = weakConnection.lock();
                if (!ended)
                    return;
                ended->ended = true;
                ended->latest.reset();
                if (auto owner = weakShared.lock(); owner && owner->current == ended)
                    owner->current.reset();
                ended->broadcast(event);
            };
            auto subscription = shared->source.subscribe(Observer<T> {
                [weakConnection](const T& value) {
                    if (auto live = weakConnection.lock()) {
                        live->latest = value;
                        live->broadcast(Event<T>::next(value));
                    }
                },
                [end](std::exception_ptr failure) { end(Event<T>::error(failure)); },
                [end] { end(Event<T>::completed()); },
            });
            if (connection->ended)
                subscription.cancel();
            else
                connection->upstream = std::move(subscription);
        }

        return Disposable([shared, connection, id] {
            std::erase_if(connection->observers, [id](const auto& entry) { return entry.first == id; });
            if (!connection->observers.empty())
                return;
            connection->latest.reset();
            if (shared->current == connection)
                shared->current.reset();
            Disposable upstream = std::move(connection->upstream);
            upstream.cancel();
        });
    });
}

// ---- Binding ---------------------------------------------------------------------------------

namespace rx_detail {

void reportBindingError(const std::exception_ptr& failure);

template <class Target, class T>
concept Accepting = requires(Target& target, const T& value) { target.accept(value); };

} // namespace rx_detail

template <class T>
template <class Target>
Disposable Observable<T>::bind(Target target) const
{
    std::function<void(const T&)> onNext;
    if constexpr (rx_detail::Accepting<Target, T>)
        onNext = [target](const T& value) mutable { target.accept(value); };
    else
        onNext = [target](const T& value) mutable { target(value); };
    return subscribe(std::move(onNext), [](std::exception_ptr failure) { rx_detail::reportBindingError(failure); });
}

// ---- Debugging ---------------------------------------------------------------------------------

template <class T>
Observable<T> Observable<T>::debug(std::string identifier, bool trimOutput, std::source_location location) const
{
#ifdef RIDDLES_DEBUG_BUILD
    if (identifier.empty())
        identifier = std::string(location.file_name()) + ":" + std::to_string(location.line()) + " ("
            + location.function_name() + ")";
    auto source = *this;
    return create([source, identifier, trimOutput](const Observer<T>& observer) {
        auto log = [identifier, trimOutput](std::string content) {
            if (trimOutput && content.size() > 40)
                content = content.substr(0, 40) + "...";
            rx_detail::printDebugLine(identifier + " -> " + content);
        };
        log("subscribed");
        return source.subscribe(
            Observer<T> {
                [observer, log](const T& value) {
                    log("Event next(" + describe(value) + ")");
                    observer.next(value);
                },
                [observer, log](std::exception_ptr failure) {
                    log("Event error(" + rx_detail::describeError(failure) + ")");
                    observer.error(failure);
                },
                [observer, log] {
                    log("Event completed");
                    observer.completed();
                },
            },
            [log] { log("isDisposed"); });
    });
#else
    (void)identifier;
    (void)trimOutput;
    (void)location;
    return *this;
#endif
}

} // namespace platform

#include "platform/rx/Driver.hpp"
