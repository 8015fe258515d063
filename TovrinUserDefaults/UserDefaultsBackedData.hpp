#pragma once

#include "TovrinUserDefaults/BaseUserDefaultsStorage.hpp"
#include "TovrinUserDefaults/BackedSetting.hpp"
#include "UtilsCore/Sources/Extensions/Foundation/Codable+Extensions.hpp"

#include <stdexcept>

namespace tovrin_defaults_detail {

// A coded value: its JSON encoding kept as data (bytes) in the store. Anything stored
// under the key that is not data holding the JSON of a T fails to decode. An absent
// optional removes the key.
struct DataCoding {
    template <class T>
    static platform::UserDefaults::Value encode(const T& value)
    {
        if constexpr (IsOptional<T>::value) {
            if (!value)
                return platform::UserDefaults::Value();
        }
        return platform::UserDefaults::dataValue(encodeJSON(value));
    }

    template <class T>
    static T decode(const platform::UserDefaults::Value& stored)
    {
        if (!stored.is_binary())
            throw std::invalid_argument("not data: " + storedText(stored));
        const auto& bytes = stored.get_binary();
        return decodeJSON<T>(platform::Data(bytes.begin(), bytes.end()));
    }
};

} // namespace tovrin_defaults_detail

// A setting whose value is coded to JSON and kept as data under `key`, with a default
// used while nothing (or nothing decodable) is stored. The type needs nlohmann::json
// conversions (to_json / from_json). See BaseUserDefaultsStorage.hpp.
//
//   UserDefaultsBackedData<ConsentStatus> consentStatus { "consent-status", ConsentStatus::disagreed };
template <class T>
using UserDefaultsBackedData = tovrin_defaults_detail::BackedSetting<T, tovrin_defaults_detail::DataCoding>;
