#include "Sources/Common/Model/Riddle/Riddle.hpp"

void to_json(nlohmann::json& json, Riddle::State state) { encodeRawValue(json, state); }

void from_json(const nlohmann::json& json, Riddle::State& state) { state = decodeRawValue<Riddle::State>(json, "State"); }
