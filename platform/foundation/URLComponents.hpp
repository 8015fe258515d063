#pragma once

#include "platform/foundation/URL.hpp"
#include "platform/foundation/URLQueryItem.hpp"

#include <optional>
#include <string>
#include <vector>

namespace platform {

// Builds a URL from decoded parts, encoding each one for its place: the host and path
// segments as path text, query names and values so that no character in them can end
// or start another item. The result is then parsed and validated as URL::string does.
struct URLComponents {
    std::string scheme;
    std::optional<std::string> host;            // "//host" when present
    std::vector<std::string> pathSegments;      // joined with "/", each encoded
    std::optional<std::vector<URLQueryItem>> queryItems;
    std::optional<std::string> fragment;

    // The encoded text: scheme ":" ["//" host] ["/" segments] ["?" query] ["#" fragment].
    std::string string() const;
    std::optional<URL> url() const { return URL::string(string()); }
};

} // namespace platform
