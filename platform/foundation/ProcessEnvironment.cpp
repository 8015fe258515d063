#include "platform/foundation/ProcessEnvironment.hpp"

#include <cstdlib>

namespace platform {

std::optional<std::string> ProcessEnvironment::value(const char* name)
{
    if (const char* raw = std::getenv(name))
        return std::string(raw);
    return std::nullopt;
}

} // namespace platform
