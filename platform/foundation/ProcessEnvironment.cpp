#include "platform/foundation/ProcessEnvironment.hpp"

#include <cstdlib>

namespace platform {

std::optional<std::string> ProcessEnvironment::value(const char* name)
{
    if (const char* raw = std::getenv(name))
        return std::string(raw);
    return std::nullopt;
}

std::filesystem::path ProcessEnvironment::executablePath()
{
    std::error_code error;
    auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : path;
}

} // namespace platform
