#pragma once

#include <map>
#include <string>

namespace platform {

// One posted notification: its name, the object that posted it (an identity only, never
// dereferenced; may be null) and a map of texts.
struct Notification {
    std::string name;
    const void* object = nullptr;
    std::map<std::string, std::string> userInfo;
};

} // namespace platform
