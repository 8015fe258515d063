#include "TovrinRemoteSettings/Sources/RemoteValueConversion.hpp"

#include "platform/foundation/JSONReader.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

namespace {

// The Unicode white space beyond ASCII, as UTF-8: NEL, NBSP, OGHAM SPACE MARK, the
// spaces U+2000 to U+200A, LINE and PARAGRAPH SEPARATOR, NNBSP, MMSP, IDEOGRAPHIC SPACE.
constexpr std::array<std::string_view, 19> unicodeSpaces {
    "\u0085", "\u00A0", "\u1680", "\u2000", "\u2001", "\u2002", "\u2003", "\u2004", "\u2005", "\u2006",
    "\u2007", "\u2008", "\u2009", "\u200A", "\u2028", "\u2029", "\u202F", "\u205F", "\u3000",
};

bool isAsciiSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

enum class End { front, back };

// The length of the white space at one end of the text, 0 when there is none.
std::size_t spaceAt(std::string_view text, End end)
{
    if (text.empty())
        return 0;
    if (isAsciiSpace(end == End::front ? text.front() : text.back()))
        return 1;
    for (const auto space : unicodeSpaces) {
        if (end == End::front ? text.starts_with(space) : text.ends_with(space))
            return space.size();
    }
    return 0;
}

bool equalsIgnoringAsciiCase(std::string_view text, std::string_view lowercase)
{
    if (text.size() != lowercase.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != lowercase[i])
            return false;
    }
    return true;
}

// A leading sign, which std::from_chars does not take ('+' at all).
struct Signed {
    bool negative = false;
    std::string_view digits;
};

Signed splitSign(std::string_view text)
{
    if (!text.empty() && (text.front() == '+' || text.front() == '-'))
        return { text.front() == '-', text.substr(1) };
    return { false, text };
}

std::optional<std::int64_t> parsedInteger(std::string_view text)
{
    const auto [negative, digits] = splitSign(text);
    if (digits.empty() || digits.front() == '+' || digits.front() == '-')
        return std::nullopt;
    std::uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude, 10);
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    constexpr auto maximum = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (!negative && magnitude > maximum)
        return std::nullopt;
    if (negative && magnitude > maximum + 1)
        return std::nullopt;
    if (negative)
        return magnitude == maximum + 1 ? std::numeric_limits<std::int64_t>::min() : -static_cast<std::int64_t>(magnitude);
    return static_cast<std::int64_t>(magnitude);
}

// Decimal and hexadecimal ("0x1p4") floating-point texts, with the infinities and NaN. A
// text beyond the range of a double ("1e999", "1e-999") reads as infinite, so that it is dropped.
std::optional<double> parsedDouble(std::string_view text)
{
    const auto [negative, rest] = splitSign(text);
    if (rest.empty() || rest.front() == '+' || rest.front() == '-')
        return std::nullopt;
    std::string_view digits = rest;
    auto format = std::chars_format::general;
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        digits.remove_prefix(2);
        format = std::chars_format::hex;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, format);
    if (end != digits.data() + digits.size())
        return std::nullopt;
    if (error == std::errc::result_out_of_range)
        return std::numeric_limits<double>::infinity(); // beyond a double either way: no usable number
    if (error != std::errc())
        return std::nullopt;
    return negative ? -value : value;
}

} // namespace

std::string_view trimmedWhitespace(std::string_view text)
{
    while (const auto length = spaceAt(text, End::front))
        text.remove_prefix(length);
    while (const auto length = spaceAt(text, End::back))
        text.remove_suffix(length);
    return text;
}

std::optional<nlohmann::json> convertedRemoteValue(const RemoteConfigValue& value)
{
    if (!value.text || value.text->empty())
        return std::nullopt;
    const std::string& text = *value.text;

    // One level less than the limit: the value goes into the object of all values, which
    // is written out and read back as a whole. A deeper container stays a text.
    auto parsed = platform::JSONReader::parse(text, nullptr, platform::JSONReader::maximumDepth - 1);
    if (parsed && (parsed->is_object() || parsed->is_array()))
        return parsed;

    const std::string_view trimmed = trimmedWhitespace(text);
    if (equalsIgnoringAsciiCase(trimmed, "true"))
        return nlohmann::json(true);
    if (equalsIgnoringAsciiCase(trimmed, "false"))
        return nlohmann::json(false);
    if (const auto integer = parsedInteger(trimmed))
        return nlohmann::json(*integer);
    if (const auto number = parsedDouble(trimmed)) {
        if (!std::isfinite(*number))
            return std::nullopt;
        return nlohmann::json(*number);
    }
    return nlohmann::json(text);
}

nlohmann::json convertedRemoteValues(const std::map<std::string, RemoteConfigValue>& values)
{
    auto object = nlohmann::json::object();
    for (const auto& [key, value] : values) {
        auto converted = convertedRemoteValue(value);
        if (!converted)
            continue;
        try {
            (void)converted->dump(); // text that is not UTF-8 has no JSON form either
        } catch (const nlohmann::json::exception&) {
            continue;
        }
        object[key] = std::move(*converted);
    }
    return object;
}

namespace {

const nlohmann::json* member(const nlohmann::json& object, std::string_view key)
{
    if (!object.is_object())
        return nullptr;
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

} // namespace

void decodeRemoteField(const nlohmann::json& object, std::string_view key, bool& field)
{
    if (const auto* value = member(object, key); value && value->is_boolean())
        field = value->get<bool>();
}

void decodeRemoteField(const nlohmann::json& object, std::string_view key, double& field)
{
    const auto* value = member(object, key);
    if (!value || !value->is_number())
        return;
    const double number = value->get<double>();
    if (std::isfinite(number))
        field = number;
}

void decodeRemoteField(const nlohmann::json& object, std::string_view key, std::int64_t& field)
{
    const auto* value = member(object, key);
    if (!value)
        return;
    if (value->is_number_unsigned()) {
        const auto number = value->get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            field = static_cast<std::int64_t>(number);
    } else if (value->is_number_integer()) {
        field = value->get<std::int64_t>();
    } else if (value->is_number_float()) {
        // Whole numbers within range only; 2^63 itself is out of range.
        const double number = value->get<double>();
        constexpr double limit = 9223372036854775808.0;
        if (std::isfinite(number) && std::trunc(number) == number && number >= -limit && number < limit)
            field = static_cast<std::int64_t>(number);
    }
}

void decodeRemoteField(const nlohmann::json& object, std::string_view key, std::string& field)
{
    if (const auto* value = member(object, key); value && value->is_string())
        field = value->get<std::string>();
}
