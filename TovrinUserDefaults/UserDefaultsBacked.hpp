#pragma once

#include "TovrinUserDefaults/BaseUserDefaultsStorage.hpp"
#include "TovrinUserDefaults/UserDefaultsBackedCore.hpp"

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <type_traits>

namespace tovrin_defaults_detail {

// A value the store holds as it is. Numbers, Booleans and texts must have exactly their
// type in the store (a text "5" is no integer, 2.5 is no integer); other types use their
// JSON conversion. An absent optional removes the key.
struct DirectCoding {
    template <class T>
    static platform::UserDefaults::Value encode(const T& value)
    {
        if constexpr (IsOptional<T>::value)
            return value ? encode(*value) : platform::UserDefaults::Value();
        else
            return platform::UserDefaults::Value(value);
    }

    template <class T>
    static T decode(const platform::UserDefaults::Value& stored)
    {
        if constexpr (IsOptional<T>::value) {
            return T(decode<typename T::value_type>(stored));
        } else if constexpr (std::is_same_v<T, bool>) {
            if (!stored.is_boolean())
                throw std::invalid_argument("not a Boolean: " + storedText(stored));
            return stored.get<bool>();
        } else if constexpr (std::is_integral_v<T>) {
            if (!stored.is_number_integer())
                throw std::invalid_argument("not an integer: " + storedText(stored));
            if (stored.is_number_unsigned()) {
                const auto number = stored.get<std::uint64_t>();
                if (number > std::uint64_t(std::numeric_limits<T>::max()))
                    throw std::out_of_range("out of range: " + storedText(stored));
                return static_cast<T>(number);
            }
            const auto number = stored.get<std::int64_t>();
            if (number < std::int64_t(std::numeric_limits<T>::min())
                || (number > 0 && std::uint64_t(number) > std::uint64_t(std::numeric_limits<T>::max())))
                throw std::out_of_range("out of range: " + storedText(stored));
            return static_cast<T>(number);
        } else if constexpr (std::is_floating_point_v<T>) {
            if (!stored.is_number())
                throw std::invalid_argument("not a number: " + storedText(stored));
            return stored.get<T>();
        } else {
            return stored.get<T>();
        }
    }
};

} // namespace tovrin_defaults_detail

// A setting that the store holds directly under `key`, with a default used while nothing
// (or nothing decodable) is stored. See BaseUserDefaultsStorage.hpp.
//
//   UserDefaultsBacked<int> hints { "hints", 1 };
//   hints = hints.value() + 1;
//   bag += hints.projectedValue().subscribe([](const int& count) { ... });
template <class T>
class UserDefaultsBacked {
public:
    UserDefaultsBacked(std::string key, T defaultValue,
        std::shared_ptr<platform::UserDefaults> store = platform::UserDefaults::standard())
        : backed_(std::move(key), std::move(defaultValue), std::move(store))
    {
    }

    // ---- The wrapped value -------------------------------------------------------------
    T value() const { return backed_.read(); }
    operator T() const { return value(); }
    void set(const T& value) { backed_.write(value); }
    UserDefaultsBacked& operator=(const T& value)
    {
        set(value);
        return *this;
    }

    // ---- The projected value -----------------------------------------------------------
    // The current value on subscription, then every value written to the key.
    platform::Observable<T> projectedValue() const { return backed_.observable(); }

    const std::string& key() const { return backed_.key(); }

private:
    tovrin_defaults_detail::BackedValue<T, tovrin_defaults_detail::DirectCoding> backed_;
};
