#pragma once

#include "Sources/Common/Utils/RawRepresentable.hpp"

#include <array>
#include <string_view>

// A kind of sound, and the unit of the player's sound settings: short effects, background
// music and haptics. Stored as its raw value, the case name.
enum class SoundType { fx, music, vibration };

template <>
struct RawValueTable<SoundType> {
    static constexpr std::array<std::string_view, 3> values { "fx", "music", "vibration" };
};

// A single text; decoding throws for a text that names no kind.
void to_json(nlohmann::json& json, SoundType type);
void from_json(const nlohmann::json& json, SoundType& type);
