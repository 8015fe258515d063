#pragma once

#include "platform/foundation/URL.hpp"

#include <map>
#include <optional>
#include <string>

namespace platform {

// A web request as the log helpers print it: its address, method and header fields.
struct URLRequest {
    std::optional<URL> url;
    std::optional<std::string> httpMethod;
    std::optional<std::map<std::string, std::string>> allHTTPHeaderFields;
};

} // namespace platform
