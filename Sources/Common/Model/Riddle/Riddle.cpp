#include "Sources/Common/Model/Riddle/Riddle.hpp"

#include "Sources/Common/Utils/EntryWiseDecoding.hpp"

void to_json(nlohmann::json& json, Riddle::State state) { encodeRawValue(json, state); }

void from_json(const nlohmann::json& json, Riddle::State& state) { state = decodeRawValue<Riddle::State>(json, "State"); }

void nlohmann::adl_serializer<std::map<std::string, Riddle::State>>::to_json(
    nlohmann::json& json, const std::map<std::string, Riddle::State>& progress)
{
    json = nlohmann::json::object();
    for (const auto& [id, state] : progress)
        json[id] = std::string(rawValue(state));
}

void nlohmann::adl_serializer<std::map<std::string, Riddle::State>>::from_json(
    const nlohmann::json& json, std::map<std::string, Riddle::State>& progress)
{
    progress = decodeEntries<Riddle::State>(json, "riddle progress");
}
