#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>
#include <string_view>

// Turning the texts of a remote configuration into typed JSON values, so that a plain
// decoder can read a settings structure from them, and reading each field of such a
// structure on its own so that one unusable value never costs the others.

// One remote value, as the remote end sends it: a text (absent when the key has none).
// Its data form is the text's bytes.
struct RemoteConfigValue {
    std::optional<std::string> text;

    friend bool operator==(const RemoteConfigValue&, const RemoteConfigValue&) = default;
};

// The value a text stands for, tried in this order:
//   1. no text, or an empty one: nothing;
//   2. a JSON object or array nested less deep than platform::JSONReader's limit: that
//      container (a deeper one is taken as a plain text, step 6);
//   3. "true" or "false" in any letter case, surrounding white space ignored: a Boolean;
//   4. a decimal integer with an optional sign that fits 64 bits: that integer;
//   5. a floating-point number: that number, or nothing when it is not finite or beyond the
//      range of a double (NaN and the infinities have no JSON form, and would otherwise
//      spoil the whole update);
//   6. otherwise the text as received, untrimmed.
std::optional<nlohmann::json> convertedRemoteValue(const RemoteConfigValue& value);

// A JSON object of every key whose value converts to something that JSON can write, each
// with its converted value; the other keys are left out, so the object can always be
// written as a whole.
nlohmann::json convertedRemoteValues(const std::map<std::string, RemoteConfigValue>& values);

// The text without white space and line breaks at either end (ASCII and the Unicode
// space separators).
std::string_view trimmedWhitespace(std::string_view text);

// Field-by-field tolerant reading: the value under `key` when it has the field's type,
// otherwise the field keeps what it holds. Never throws.
//   - bool: only a JSON Boolean;
//   - double: any finite JSON number;
//   - std::int64_t: a JSON integer in range, or a whole finite number in range ("750.0"
//     arrives as 750.0 and reads as 750; 750.5 does not);
//   - std::string: only a JSON string.
void decodeRemoteField(const nlohmann::json& object, std::string_view key, bool& field);
void decodeRemoteField(const nlohmann::json& object, std::string_view key, double& field);
void decodeRemoteField(const nlohmann::json& object, std::string_view key, std::int64_t& field);
void decodeRemoteField(const nlohmann::json& object, std::string_view key, std::string& field);
