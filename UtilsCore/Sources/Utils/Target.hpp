#pragma once

#include "platform/foundation/Bundle.hpp"

#include <string>

// The application's name, display name, version and build, read once from a bundle's
// information dictionary. Each is kept only when it is a text: a missing or non-text
// name, version or build is empty; a missing display name is the name.
class Target {
public:
    explicit Target(const platform::Bundle& bundle);
    // A new Target of the main bundle at each use.
    static Target main() { return Target(platform::Bundle::main()); }

    const std::string version;
    const std::string build;
    const std::string name;
    const std::string displayName;
};
