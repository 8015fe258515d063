#pragma once

// Enumerations whose cases are stored and exchanged as texts (their raw values).
//
// An enumeration opts in by specialising RawValueTable with the raw value of every case,
// in case order, the cases numbered 0, 1, 2, ... :
//
//   enum class SoundType { fx, music, vibration };
//   template <> struct RawValueTable<SoundType> {
//       static constexpr std::array<std::string_view, 3> values { "fx", "music", "vibration" };
//   };
//
// It then gets rawValue(x), fromRawValue<E>(text), allCases<E>() and the JSON coding of
// a single text. The lookup from text to case is a hash table built once per enumeration
// on first use (thread-safe), so it stays cheap for large vocabularies.

#include <nlohmann/json.hpp>

#include <array>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <vector>

template <class E>
struct RawValueTable;

template <class E>
concept RawRepresentable = std::is_enum_v<E> && requires { RawValueTable<E>::values; };

// Thrown when a stored or received text names no case of the enumeration it should hold.
class DataCorruptedError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <RawRepresentable E>
constexpr std::size_t caseCount()
{
    return std::tuple_size_v<std::remove_cvref_t<decltype(RawValueTable<E>::values)>>;
}

// The text of the case. Every case has one; a value outside the case list (only reachable
// through a cast) gives the empty text.
template <RawRepresentable E>
constexpr std::string_view rawValue(E value)
{
    const auto index = static_cast<std::size_t>(value);
    return index < caseCount<E>() ? RawValueTable<E>::values[index] : std::string_view();
}

// The case whose raw value equals the text exactly (case-sensitive, no trimming), or none.
template <RawRepresentable E>
std::optional<E> fromRawValue(std::string_view text)
{
    static const std::unordered_map<std::string_view, E> table = [] {
        std::unordered_map<std::string_view, E> built;
        built.reserve(caseCount<E>());
        for (std::size_t index = 0; index < caseCount<E>(); ++index)
            built.emplace(RawValueTable<E>::values[index], static_cast<E>(index));
        return built;
    }();
    const auto found = table.find(text);
    if (found == table.end())
        return std::nullopt;
    return found->second;
}

// Every case in declaration order, made once.
template <RawRepresentable E>
const std::vector<E>& allCases()
{
    static const std::vector<E> cases = [] {
        std::vector<E> built;
        built.reserve(caseCount<E>());
        for (std::size_t index = 0; index < caseCount<E>(); ++index)
            built.push_back(static_cast<E>(index));
        return built;
    }();
    return cases;
}

// The single-text coding: the raw value as a JSON string. Decoding throws the JSON
// library's type error for a value that is not a string, and DataCorruptedError for a
// string that names no case.
template <RawRepresentable E>
void encodeRawValue(nlohmann::json& json, E value)
{
    json = std::string(rawValue(value));
}

template <RawRepresentable E>
E decodeRawValue(const nlohmann::json& json, std::string_view typeName)
{
    const auto& text = json.get_ref<const std::string&>();
    if (auto value = fromRawValue<E>(text))
        return *value;
    throw DataCorruptedError("Cannot initialize " + std::string(typeName) + " from invalid String value " + text);
}
