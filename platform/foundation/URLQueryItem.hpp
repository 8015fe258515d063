#pragma once

#include <optional>
#include <string>

namespace platform {

// One name and optional value of a URL query, decoded (as people write them).
struct URLQueryItem {
    std::string name;
    std::optional<std::string> value;

    friend bool operator==(const URLQueryItem&, const URLQueryItem&) = default;
};

} // namespace platform
