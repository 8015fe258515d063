#pragma once

#include "UtilsCore/Sources/SoftAssertion.hpp"
#include "platform/foundation/UserDefaults.hpp"
#include "platform/rx/Observable.hpp"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>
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

// The wrapper behind UserDefaultsBacked and UserDefaultsBackedData: a key, a store, a
// default, and one coding rule. `Coding` gives `encode(const T&) -> Value` (a null Value
// removes the key) and `decode<T>(const Value&, std::vector<std::string>& problems) -> T`,
// which throws when the stored value does not fit, and names in `problems` the parts it
// had to leave out of a value that it could decode.
template <class T, class Coding>
class BackedSetting {
public:
    using Value = platform::UserDefaults::Value;

    BackedSetting(std::string key, T defaultValue,
        std::shared_ptr<platform::UserDefaults> store = platform::UserDefaults::standard())
        : state_(std::make_shared<State>(std::move(key), std::move(defaultValue), std::move(store)))
    {
    }

    // ---- The wrapped value -------------------------------------------------------------
    // The stored value, or the default when nothing (or nothing decodable) is stored.
    T value() const { return state_->decoded(state_->store->object(state_->key)); }
    operator T() const { return value(); }
    // Stores the value at once (a coded value that cannot be encoded throws and stores
    // nothing).
    void set(const T& value) { state_->store->set(Coding::encode(value), state_->key); }
    BackedSetting& operator=(const T& value)
    {
        set(value);
        return *this;
    }

    // ---- The projected value -----------------------------------------------------------
    // The current value on subscription, then every value written to the key.
    platform::Observable<T> projectedValue() const
    {
        return platform::Observable<T>::create([state = state_](const platform::Observer<T>& observer) {
            auto observation = state->store->observe(state->key,
                [state, observer](const std::optional<Value>& value) { observer.next(state->decoded(value)); });
            observer.next(state->decoded(state->store->object(state->key)));
            return observation;
        });
    }

    const std::string& key() const { return state_->key; }
    const T& defaultValue() const { return state_->defaultValue; }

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
                std::vector<std::string> problems;
                T value = Coding::template decode<T>(*stored, problems);
                reported = false;
                reportOnce(problems);
                return value;
            } catch (const std::exception& error) {
                // Once per bad value, however often it is read.
                if (!reported.exchange(true))
                    softAssertionFailure("undecodable stored value", "\"" + key + "\": " + error.what());
                return defaultValue;
            }
        }

        // The entries left out of the stored value, once for each stored value that has
        // them, however often it is read.
        void reportOnce(const std::vector<std::string>& problems)
        {
            std::string text;
            for (const auto& problem : problems)
                text += (text.empty() ? "" : "; ") + problem;
            {
                std::lock_guard lock(mutex);
                if (text == reportedProblems)
                    return;
                reportedProblems = text;
            }
            if (!text.empty())
                softAssertionFailure("unreadable stored entry", "\"" + key + "\": skipped " + text);
        }

        const std::string key;
        const T defaultValue;
        const std::shared_ptr<platform::UserDefaults> store;
        std::atomic<bool> reported { false };
        std::mutex mutex;
        std::string reportedProblems;
    };

    std::shared_ptr<State> state_;
};

} // namespace tovrin_defaults_detail
