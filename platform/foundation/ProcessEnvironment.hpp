#pragma once

#include <optional>
#include <string>

namespace platform {

// Reads the process environment. Safe from any thread as long as nobody calls
// setenv concurrently; tests set variables before they start threads.
class ProcessEnvironment {
public:
    // The variable's value (possibly empty), or nothing when it is not set.
    static std::optional<std::string> value(const char* name);
    static bool contains(const char* name) { return value(name).has_value(); }
};

} // namespace platform
