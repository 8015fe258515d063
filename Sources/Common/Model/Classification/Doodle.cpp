#include "Sources/Common/Model/Classification/Doodle.hpp"

std::string displayNameKey(Doodle doodle)
{
    if (doodle == Doodle::unknown)
        return {};
    std::string key(rawValue(doodle));
    for (char& character : key) {
        if (character == ' ' || character == '-')
            character = '_';
    }
    return key;
}

void to_json(nlohmann::json& json, Doodle doodle) { encodeRawValue(json, doodle); }

void from_json(const nlohmann::json& json, Doodle& doodle) { doodle = decodeRawValue<Doodle>(json, "Doodle"); }
