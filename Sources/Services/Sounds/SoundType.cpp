#include "Sources/Services/Sounds/SoundType.hpp"

#include "Sources/Common/Utils/EntryWiseDecoding.hpp"

void to_json(nlohmann::json& json, SoundType type) { encodeRawValue(json, type); }

void from_json(const nlohmann::json& json, SoundType& type) { type = decodeRawValue<SoundType>(json, "SoundType"); }

void nlohmann::adl_serializer<std::set<SoundType>>::to_json(nlohmann::json& json, const std::set<SoundType>& kinds)
{
    json = nlohmann::json::array();
    for (const SoundType kind : kinds)
        json.push_back(std::string(rawValue(kind)));
}

void nlohmann::adl_serializer<std::set<SoundType>>::from_json(const nlohmann::json& json, std::set<SoundType>& kinds)
{
    kinds = decodeElements<SoundType>(json, "sounds");
}
