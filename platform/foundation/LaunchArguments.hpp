#pragma once

#include <map>
#include <string>

namespace platform {

// The program's arguments as launch options: each "--name value" pair becomes the entry
// name → value, a "--name" with no value after it (or before another "--") the entry
// name → "". Anything else is ignored. Values are kept as given and never interpreted.
inline std::map<std::string, std::string> launchOptions(int argc, char** argv)
{
    std::map<std::string, std::string> options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i] ? argv[i] : "";
        if (!argument.starts_with("--") || argument.size() == 2)
            continue;
        std::string value;
        if (i + 1 < argc && argv[i + 1] && !std::string(argv[i + 1]).starts_with("--"))
            value = argv[++i];
        options[argument.substr(2)] = value;
    }
    return options;
}

} // namespace platform
