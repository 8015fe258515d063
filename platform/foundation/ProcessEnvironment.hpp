#pragma once

#include <filesystem>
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
    // The absolute path of the running executable; empty when the system does not say.
    static std::filesystem::path executablePath();
};

} // namespace platform
