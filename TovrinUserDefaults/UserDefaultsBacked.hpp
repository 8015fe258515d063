#pragma once

#include "TovrinUserDefaults/BaseUserDefaultsStorage.hpp"
#include "TovrinUserDefaults/BackedSetting.hpp"
#include "platform/foundation/TypedValue.hpp"

#include <limits>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace tovrin_defaults_detail {

// A value the store holds as it is. Numbers, Booleans and texts must have exactly their
// type in the store (a text "5" is no integer, 2.5 is no integer); other types use their
// JSON conversion. An absent optional removes the key.
struct DirectCoding {
    template <class V>
    static V required(const std::optional<V>& value, const char* problem, const platform::UserDefaults::Value& stored)
    {
        if (!value)
            throw std::invalid_argument(std::string(problem) + ": " + storedText(stored));
        return *value;
    }

    template <class T>
    static platform::UserDefaults::Value encode(const T& value)
    {
        if constexpr (IsOptional<T>::value)
            return value ? encode(*value) : platform::UserDefaults::Value();
        else
            return platform::UserDefaults::Value(value);
    }

    template <class T>
    static T decode(const platform::UserDefaults::Value& stored, std::vector<std::string>&)
    {
        return decode<T>(stored);
    }

    template <class T>
    static T decode(const platform::UserDefaults::Value& stored)
    {
        if constexpr (IsOptional<T>::value) {
            return T(decode<typename T::value_type>(stored));
        } else if constexpr (std::is_same_v<T, bool>) {
            return required(platform::typed::boolean(stored), "not a Boolean", stored);
        } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
            const auto number = required(platform::typed::integer(stored), "not an integer", stored);
            if (number < std::numeric_limits<T>::min() || number > std::numeric_limits<T>::max())
                throw std::out_of_range("out of range: " + storedText(stored));
            return static_cast<T>(number);
        } else if constexpr (std::is_integral_v<T>) {
            const auto number = required(platform::typed::unsignedInteger(stored), "not an unsigned integer", stored);
            if (number > std::numeric_limits<T>::max())
                throw std::out_of_range("out of range: " + storedText(stored));
            return static_cast<T>(number);
        } else if constexpr (std::is_floating_point_v<T>) {
            return static_cast<T>(required(platform::typed::number(stored), "not a number", stored));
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
using UserDefaultsBacked = tovrin_defaults_detail::BackedSetting<T, tovrin_defaults_detail::DirectCoding>;
