#pragma once

#include "TovrinUserDefaults/BaseUserDefaultsStorage.hpp"
#include "TovrinUserDefaults/BackedSetting.hpp"
#include "UtilsCore/Sources/Extensions/Foundation/Codable+Extensions.hpp"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tovrin_defaults_detail {

// A coded value: its JSON encoding kept as data (bytes) in the store. Anything stored
// under the key that is not data holding the JSON of a T fails to decode. A coded object
// or list is read member by member (platform::JSONReader::salvage): a member that is not
// JSON at all (a number beyond a double, a NaN token, ill-formed UTF-8, too deep) is left
// out and named in `problems`, and T is decoded from the rest, so a map or a set loses
// only its bad entry. An absent optional removes the key.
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
    static T decode(const platform::UserDefaults::Value& stored, std::vector<std::string>& problems)
    {
        if (!stored.is_binary())
            throw std::invalid_argument("not data: " + storedText(stored));
        const auto& bytes = stored.get_binary();
        const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        std::string problem;
        if (auto salvage = platform::JSONReader::salvage(text, &problem)) {
            problems = std::move(salvage->problems);
            return salvage->value.template get<T>();
        }
        auto json = platform::JSONReader::parse(text, &problem);
        if (!json)
            throw std::invalid_argument("malformed JSON: " + problem);
        return json->template get<T>();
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
