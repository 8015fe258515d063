#pragma once

// One-line JSON encoding and decoding of any type that nlohmann::json can convert
// (to_json / from_json found by argument-dependent lookup). Decoding reads through
// platform::JSONReader, so data nested past its depth limit is malformed like any other.

#include "platform/foundation/Data.hpp"
#include "platform/foundation/JSONReader.hpp"

#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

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

inline std::string_view textOf(const platform::Data& data)
{
    return std::string_view(reinterpret_cast<const char*>(data.data()), data.size());
}

// The decoded value; any parse or type error is thrown.
template <class T>
T decodeJSON(const platform::Data& data)
{
    std::string problem;
    auto json = platform::JSONReader::parse(textOf(data), &problem);
    if (!json)
        throw std::invalid_argument("malformed JSON: " + problem);
    return json->template get<T>();
}

// The decoded value, or nothing: the literal null gives nothing without an error, and
// any decoding error gives nothing too.
template <class T>
std::optional<T> decodedJSON(const platform::Data& data)
{
    try {
        auto json = platform::JSONReader::parse(textOf(data));
        if (!json || json->is_null())
            return std::nullopt;
        return json->template get<T>();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}
