#pragma once

#include "platform/foundation/Data.hpp"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace platform {

// Typed reads of a stored JSON value, shared by every key-value store: each gives the
// value only when it has the asked type (a text "5" is no integer, 2.5 is no integer);
// an integer reads as a double too; data is a JSON binary value. Absent in, absent out.
namespace typed {

inline std::optional<std::int64_t> integer(const std::optional<nlohmann::json>& value)
{
    if (!value || !value->is_number_integer())
        return std::nullopt;
    if (value->is_number_unsigned()) {
        const auto number = value->get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return std::nullopt;
        return static_cast<std::int64_t>(number);
    }
    return value->get<std::int64_t>();
}

inline std::optional<std::uint64_t> unsignedInteger(const std::optional<nlohmann::json>& value)
{
    if (!value || !value->is_number_integer())
        return std::nullopt;
    if (value->is_number_unsigned())
        return value->get<std::uint64_t>();
    const auto number = value->get<std::int64_t>();
    if (number < 0)
        return std::nullopt;
    return static_cast<std::uint64_t>(number);
}

inline std::optional<double> number(const std::optional<nlohmann::json>& value)
{
    if (!value || !value->is_number())
        return std::nullopt;
    return value->get<double>();
}

inline std::optional<bool> boolean(const std::optional<nlohmann::json>& value)
{
    if (!value || !value->is_boolean())
        return std::nullopt;
    return value->get<bool>();
}

inline std::optional<std::string> text(const std::optional<nlohmann::json>& value)
{
    if (!value || !value->is_string())
        return std::nullopt;
    return value->get<std::string>();
}

inline std::optional<Data> data(const std::optional<nlohmann::json>& value)
{
    if (!value || !value->is_binary())
        return std::nullopt;
    return Data(value->get_binary().begin(), value->get_binary().end());
}

} // namespace typed
} // namespace platform
