#pragma once

// Decoding of stored collections one entry at a time, so that one entry that can no longer
// be read (a renamed case, a hand-edited file) costs only itself: it is reported through
// the soft assertion and left out, and every other entry is kept. A value that is not a
// collection at all cannot be salvaged and throws, like any other decoding failure.
// Stored settings are read often (once per level shown), so each distinct bad entry is
// reported once per process, not at every read.

#include "UtilsCore/Sources/SoftAssertion.hpp"

#include <nlohmann/json.hpp>

#include <map>
#include <mutex>
#include <set>
#include <source_location>
#include <stdexcept>
#include <string>
#include <string_view>

namespace entrywise_detail {

// True the first time the text is seen in this process.
inline bool isFirstReport(const std::string& text)
{
    static std::mutex mutex;
    static std::set<std::string> reported;
    std::lock_guard lock(mutex);
    return reported.insert(text).second;
}

inline void reportSkipped(std::string_view what, const std::string& entry, const std::exception& error,
    const std::source_location& location)
{
    std::string message = std::string(what) + ": skipped " + entry + ": " + error.what();
    if (isFirstReport(message))
        softAssertionFailure("unreadable stored entry", std::move(message), location);
}

} // namespace entrywise_detail

// A JSON object read as a map from its keys to decoded values.
template <class Value>
std::map<std::string, Value> decodeEntries(const nlohmann::json& object, std::string_view what,
    std::source_location location = std::source_location::current())
{
    if (!object.is_object())
        throw std::invalid_argument(std::string(what) + " is not a keyed record");
    std::map<std::string, Value> decoded;
    for (const auto& [key, value] : object.items()) {
        try {
            decoded.emplace(key, value.template get<Value>());
        } catch (const std::exception& error) {
            entrywise_detail::reportSkipped(what, "entry \"" + key + "\"", error, location);
        }
    }
    return decoded;
}

// A JSON array read as a set of decoded elements.
template <class Element>
std::set<Element> decodeElements(const nlohmann::json& array, std::string_view what,
    std::source_location location = std::source_location::current())
{
    if (!array.is_array())
        throw std::invalid_argument(std::string(what) + " is not a list");
    std::set<Element> decoded;
    for (const auto& value : array) {
        try {
            decoded.insert(value.template get<Element>());
        } catch (const std::exception& error) {
            entrywise_detail::reportSkipped(what,
                "element " + value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), error, location);
        }
    }
    return decoded;
}
