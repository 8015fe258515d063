#pragma once

#include "Sources/Common/Utils/EntryWiseDecoding.hpp"
#include "Sources/Common/Utils/RawRepresentable.hpp"

#include <array>
#include <set>
#include <string>
#include <string_view>

// A kind of sound, and the unit of the player's sound settings: short effects, background
// music and haptics. Stored as its raw value, the case name.
enum class SoundType { fx, music, vibration };

template <>
struct RawValueTable<SoundType> {
    static constexpr std::array<std::string_view, 3> values { "fx", "music", "vibration" };
};

// A single text; decoding throws for a text that names no kind.
inline void to_json(nlohmann::json& json, SoundType type) { encodeRawValue(json, type); }
inline void from_json(const nlohmann::json& json, SoundType& type) { type = decodeRawValue<SoundType>(json, "SoundType"); }

// The enabled kinds, coded as a list of texts (["fx", "music"]). Decoded element by
// element: a text that names no kind is reported and left out, the other kinds are kept.
template <>
struct nlohmann::adl_serializer<std::set<SoundType>> {
    static void to_json(nlohmann::json& json, const std::set<SoundType>& kinds)
    {
        json = nlohmann::json::array();
        for (const SoundType kind : kinds)
            json.push_back(std::string(rawValue(kind)));
    }
    static void from_json(const nlohmann::json& json, std::set<SoundType>& kinds)
    {
        kinds = decodeElements<SoundType>(json, "sounds");
    }
};
