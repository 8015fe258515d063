#pragma once

#include "UtilsCore/Sources/SoftAssertion.hpp"
#include "platform/foundation/UserDefaults.hpp"
#include "platform/rx/Observable.hpp"

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace tovrin_defaults_detail {

template <class T>
struct IsOptional : std::false_type { };
template <class T>
struct IsOptional<std::optional<T>> : std::true_type { };

// A stored value as text for error messages; never throws.
inline std::string storedText(const platform::UserDefaults::Value& stored)
{
    return stored.dump(-1, ' ', false, platform::UserDefaults::Value::error_handler_t::replace);
}

// What both wrappers share: the key, the store, the default, and one coding rule.
// `Coding` gives `encode(const T&) -> Value` (a null Value removes the key) and
// `decode(const Value&) -> T`, which throws when the stored value does not fit.
template <class T, class Coding>
class BackedValue {
public:
    using Value = platform::UserDefaults::Value;

    BackedValue(std::string key, T defaultValue, std::shared_ptr<platform::UserDefaults> store)
        : state_(std::make_shared<State>(std::move(key), std::move(defaultValue), std::move(store)))
    {
    }

    const std::string& key() const { return state_->key; }
    const std::shared_ptr<platform::UserDefaults>& store() const { return state_->store; }
    const T& defaultValue() const { return state_->defaultValue; }

    T read() const { return state_->decoded(state_->store->object(state_->key)); }

    void write(const T& value) const { state_->store->set(Coding::encode(value), state_->key); }

    platform::Observable<T> observable() const
    {
        return platform::Observable<T>::create([state = state_](const platform::Observer<T>& observer) {
            auto observation = state->store->observe(state->key,
                [state, observer](const std::optional<Value>& value) { observer.next(state->decoded(value)); });
            observer.next(state->decoded(state->store->object(state->key)));
            return observation;
        });
    }

private:
    struct State {
        State(std::string key, T defaultValue, std::shared_ptr<platform::UserDefaults> store)
            : key(std::move(key))
            , defaultValue(std::move(defaultValue))
            , store(std::move(store))
        {
        }

        T decoded(const std::optional<Value>& stored)
        {
            if (!stored)
                return defaultValue;
            try {
                T value = Coding::template decode<T>(*stored);
                reported = false;
                return value;
            } catch (const std::exception& error) {
                // Once per bad value, however often it is read.
                if (!reported.exchange(true))
                    softAssertionFailure("undecodable stored value", "\"" + key + "\": " + error.what());
                return defaultValue;
            }
        }

        const std::string key;
        const T defaultValue;
        const std::shared_ptr<platform::UserDefaults> store;
        std::atomic<bool> reported { false };
    };

    std::shared_ptr<State> state_;
};

} // namespace tovrin_defaults_detail
