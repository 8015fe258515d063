#include "Sources/Services/Sounds/SoundType.hpp"

void to_json(nlohmann::json& json, SoundType type) { encodeRawValue(json, type); }

void from_json(const nlohmann::json& json, SoundType& type) { type = decodeRawValue<SoundType>(json, "SoundType"); }
