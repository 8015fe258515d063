#pragma once

#include "Sources/Common/Utils/RawRepresentable.hpp"
#include "UtilsCore/Sources/Extensions/Foundation/Optional+Extensions.hpp"

#include <array>
#include <string>
#include <string_view>

// The player's data-sharing consent. `disagreed` until the player agrees, and again after
// a withdrawal.
enum class ConsentStatus { agreed, disagreed };

template <>
struct RawValueTable<ConsentStatus> {
    static constexpr std::array<std::string_view, 2> values { "agreed", "disagreed" };
};

// The stored record: a keyed record with the single key "status" holding the raw value,
// {"status": "agreed"}. Decoding throws the JSON library's error when "status" is missing
// or not a text, and OptionalTypeError::unexpectedNil() when the text names no status.
inline void to_json(nlohmann::json& json, ConsentStatus status)
{
    json = nlohmann::json::object({ { "status", std::string(rawValue(status)) } });
}

inline void from_json(const nlohmann::json& json, ConsentStatus& status)
{
    const auto& text = json.at("status").get_ref<const std::string&>();
    status = unwrap(fromRawValue<ConsentStatus>(text));
}
