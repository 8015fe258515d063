#pragma once

// Values that tie the build to outside accounts (keys, store identifiers): settings of the
// machine, never compiled in. Each is read from its environment variable or, when that is
// unset, from its entry in the untracked file $XDG_CONFIG_HOME/<app>/keys.json (a JSON
// object of texts), and checked against its shape. A missing value is the normal case and
// says nothing. A value of the wrong shape is named once per process on standard error,
// with where it was found, and never shown. Either way the caller gets the build's default
// when the key has one, else nothing.
// Any thread.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace platform {

struct ConfigurationKey {
    const char* environmentVariable;
    const char* fileEntry;
    // What the value is, for the message: "the second attribution client's API key".
    const char* description;
    // What a well-formed value looks like, for the message: "32 capital letters and digits".
    const char* shape;
    std::function<bool(const std::string&)> isWellFormed;
    // The build's own value, when it has one: what a missing value reads as (nothing is
    // said), and what a malformed one is replaced by (after it is named).
    std::optional<std::string> buildDefault = std::nullopt;
};

class ConfigurationValue {
public:
    ConfigurationValue() = delete;

    static std::optional<std::string> read(const ConfigurationKey& key);
    static std::filesystem::path file();

    // A text of exactly `length` characters, each one accepted by `accepts`.
    static std::function<bool(const std::string&)> ofLength(std::size_t length, int (*accepts)(int));
};

} // namespace platform
