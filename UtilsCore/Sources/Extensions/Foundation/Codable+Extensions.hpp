#pragma once

// One-line JSON encoding and decoding of any type that nlohmann::json can convert
// (to_json / from_json found by argument-dependent lookup).

#include "platform/foundation/Data.hpp"

#include <nlohmann/json.hpp>
#include <optional>

// The value as compact JSON; throws nlohmann::json::exception when it cannot be encoded.
template <class T>
platform::Data encodeJSON(const T& value)
{
    const std::string text = nlohmann::json(value).dump();
    return platform::Data(text.begin(), text.end());
}

// The same, or nothing when encoding fails (the error is dropped).
template <class T>
std::optional<platform::Data> encodedJSON(const T& value)
{
    try {
        return encodeJSON(value);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The decoded value; any parse or type error is thrown.
template <class T>
T decodeJSON(const platform::Data& data)
{
    return nlohmann::json::parse(data.begin(), data.end()).template get<T>();
}

// The decoded value, or nothing: the literal null gives nothing without an error, and
// any decoding error gives nothing too.
template <class T>
std::optional<T> decodedJSON(const platform::Data& data)
{
    try {
        auto json = nlohmann::json::parse(data.begin(), data.end());
        if (json.is_null())
            return std::nullopt;
        return json.template get<T>();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}
