#pragma once

#include <charconv>
#include <concepts>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace platform {

// The standard text of a value, as log lines and the stream debugger print it: texts as
// they are, numbers in their shortest exact form (a whole double keeps ".0"), Booleans
// as true/false, an absent optional as "nil", arrays as [a, b] and maps as [k: v] (texts
// inside them quoted, an empty map as [:]). Other types use their description() member
// or their stream output; anything else prints as "<value>".
template <class T>
std::string describe(const T& value);

namespace description_detail {

template <class T>
concept HasDescription = requires(const T& value) {
    { value.description() } -> std::convertible_to<std::string>;
};

// JSON values convert implicitly to almost anything; they print as compact JSON.
template <class T>
concept JSONLike = requires(const T& value) {
    { value.dump() } -> std::convertible_to<std::string>;
    value.is_discarded();
};

template <class T>
concept Streamable = requires(std::ostream& stream, const T& value) { stream << value; };

template <class T>
struct IsOptional : std::false_type { };
template <class T>
struct IsOptional<std::optional<T>> : std::true_type { };

template <class T>
struct IsMap : std::false_type { };
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type { };
template <class K, class V, class H, class E, class A>
struct IsMap<std::unordered_map<K, V, H, E, A>> : std::true_type { };

template <class T>
struct IsVector : std::false_type { };
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type { };

inline std::string describeDouble(double value)
{
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, error == std::errc() ? end : buffer);
    if (text.find_first_of(".en") == std::string::npos)
        text += ".0";
    return text;
}

// Inside a collection texts are quoted, as a debugger shows them.
template <class T>
std::string describeElement(const T& value)
{
    if constexpr (!JSONLike<T> && std::is_convertible_v<const T&, std::string_view>)
        return "\"" + std::string(std::string_view(value)) + "\"";
    else
        return describe(value);
}

} // namespace description_detail

template <class T>
std::string describe(const T& value)
{
    using namespace description_detail;
    if constexpr (std::is_same_v<T, bool>)
        return value ? "true" : "false";
    else if constexpr (JSONLike<T>)
        return value.dump(-1, ' ', false, T::error_handler_t::replace);
    else if constexpr (std::is_convertible_v<const T&, std::string_view>)
        return std::string(std::string_view(value));
    else if constexpr (std::is_floating_point_v<T>)
        return describeDouble(static_cast<double>(value));
    else if constexpr (std::is_same_v<T, char>)
        return std::string(1, value);
    else if constexpr (std::is_arithmetic_v<T>)
        return std::to_string(value);
    else if constexpr (std::is_enum_v<T>)
        return std::to_string(static_cast<std::underlying_type_t<T>>(value));
    else if constexpr (HasDescription<T>)
        return value.description();
    else if constexpr (IsOptional<T>::value)
        return value ? describe(*value) : std::string("nil");
    else if constexpr (IsMap<T>::value) {
        if (value.empty())
            return "[:]";
        std::string text = "[";
        for (const auto& [key, element] : value) {
            if (text.size() > 1)
                text += ", ";
            text += describeElement(key) + ": " + describeElement(element);
        }
        return text + "]";
    } else if constexpr (IsVector<T>::value) {
        std::string text = "[";
        for (const auto& element : value) {
            if (text.size() > 1)
                text += ", ";
            text += describeElement(element);
        }
        return text + "]";
    } else if constexpr (Streamable<T>) {
        std::ostringstream stream;
        stream << value;
        return stream.str();
    } else
        return "<value>";
}

} // namespace platform
