#pragma once

// The file format of the user-defaults store (UserDefaults.hpp): one JSON object of key to
// value. JSON has no bytes and no NaN, so those are written as tagged objects,
// {"$data": "<base64>"} and {"$double": "nan" | "inf" | "-inf"}; so that no stored map can
// pass for a tag, every map key that starts with "$" gets one more "$" in the file, and
// loses it again on reading. Stateless; any thread.

#include "platform/foundation/Data.hpp"

#include <nlohmann/json.hpp>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace platform {

struct UserDefaultsFile {
    // What a file holds, read one key at a time: a value that cannot be read (a number
    // beyond a double, a NaN token, ill-formed UTF-8, a broken tag, nesting past
    // JSONReader::maximumDepth) is left out and named in `problems` ("\"key\": why"), and
    // the others are kept. `unreadableKeys` are the keys of the values left out (a member
    // whose very key cannot be read is named only in `problems`). `readable` is false, with
    // the `reason`, when the file holds nothing usable at all.
    struct Contents {
        std::map<std::string, nlohmann::json> values;
        std::vector<std::string> problems;
        std::set<std::string> unreadableKeys;
        bool readable = true;
        std::string reason;
    };

    static Contents decode(const Data& bytes);
    // The file's text; every value nested at most JSONReader::maximumDepth deep reads back
    // equal (texts that are not UTF-8 are written with replacement characters).
    static std::string encode(const std::map<std::string, nlohmann::json>& values);
};

} // namespace platform
