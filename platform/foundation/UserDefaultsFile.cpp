#include "platform/foundation/UserDefaultsFile.hpp"

#include "platform/foundation/Base64.hpp"
#include "platform/foundation/JSONReader.hpp"
#include "platform/foundation/Printable.hpp"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string_view>

namespace platform {

namespace {

// ---- The file format -----------------------------------------------------------------------
// The file is one JSON object of key to value. JSON has no bytes and no NaN, so those are
// written as tagged objects: {"$data": "<base64>"} and {"$double": "nan" | "inf" | "-inf"}.
// So that no stored map can pass for a tag, every map key that starts with "$" gets one
// more "$" in the file, and loses it again on reading.

constexpr const char* dataTag = "$data";
constexpr const char* doubleTag = "$double";
nlohmann::json toFile(const nlohmann::json& value)
{
    if (value.is_binary())
        return { { dataTag, base64Encoded(value.get_binary()) } };
    if (value.is_number_float() && !std::isfinite(value.get<double>())) {
        const double number = value.get<double>();
        return { { doubleTag, std::isnan(number) ? "nan" : (number > 0 ? "inf" : "-inf") } };
    }
    if (value.is_array()) {
        nlohmann::json result = nlohmann::json::array();
        for (const auto& element : value)
            result.push_back(toFile(element));
        return result;
    }
    if (value.is_object()) {
        nlohmann::json result = nlohmann::json::object();
        for (const auto& [key, element] : value.items())
            result[key.starts_with('$') ? "$" + key : key] = toFile(element);
        return result;
    }
    return value;
}

nlohmann::json fromFile(const nlohmann::json& value)
{
    if (value.is_array()) {
        nlohmann::json result = nlohmann::json::array();
        for (const auto& element : value)
            result.push_back(fromFile(element));
        return result;
    }
    if (!value.is_object())
        return value;
    if (value.size() == 1 && value.contains(dataTag)) {
        const auto& text = value.at(dataTag);
        if (!text.is_string())
            throw std::runtime_error("bad data value");
        return nlohmann::json::binary(base64Decoded(text.get<std::string>()));
    }
    if (value.size() == 1 && value.contains(doubleTag)) {
        const auto& text = value.at(doubleTag);
        if (text == "nan")
            return std::numeric_limits<double>::quiet_NaN();
        if (text == "inf")
            return std::numeric_limits<double>::infinity();
        if (text == "-inf")
            return -std::numeric_limits<double>::infinity();
        throw std::runtime_error("bad double value");
    }
    nlohmann::json result = nlohmann::json::object();
    for (const auto& [key, element] : value.items())
        result[key.starts_with('$') ? key.substr(1) : key] = fromFile(element);
    return result;
}

} // namespace


UserDefaultsFile::Contents UserDefaultsFile::decode(const Data& bytes)
{
    Contents contents;
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // A stored value may nest maximumDepth deep; in the file a data or double tag adds a
    // level, and the file's own map another.
    auto salvage = JSONReader::salvage(text, &contents.reason, JSONReader::maximumDepth + 2);
    if (!salvage || !salvage->value.is_object()) {
        contents.readable = false;
        if (salvage)
            contents.reason = "the file does not hold a map of keys";
        return contents;
    }
    for (auto& [key, value] : salvage->value.items()) {
        try {
            auto decoded = fromFile(value);
            if (JSONReader::depth(decoded) > JSONReader::maximumDepth)
                throw std::runtime_error("nested deeper than " + std::to_string(JSONReader::maximumDepth) + " levels");
            contents.values[key] = std::move(decoded);
        } catch (const std::exception& failure) {
            contents.problems.push_back("\"" + shortened(key, 40) + "\": " + failure.what());
            contents.unreadableKeys.insert(key);
        }
    }
    contents.problems.insert(contents.problems.end(), salvage->problems.begin(), salvage->problems.end());
    contents.unreadableKeys.insert(salvage->unreadableKeys.begin(), salvage->unreadableKeys.end());
    if (contents.values.empty() && !contents.problems.empty()) {
        contents.readable = false;
        contents.reason = contents.problems.front();
    }
    return contents;
}

std::string UserDefaultsFile::encode(const std::map<std::string, nlohmann::json>& values)
{
    nlohmann::json file = nlohmann::json::object();
    for (const auto& [key, value] : values)
        file[key] = toFile(value);
    return file.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

} // namespace platform
