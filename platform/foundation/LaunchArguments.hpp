#pragma once

#include <algorithm>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>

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

// The first argument that is not one of the options named, each followed by its value (a
// value that is missing counts as the option itself being wrong); none when every
// argument is one of them.
inline std::optional<std::string> unexpectedArgument(int argc, char** argv, std::initializer_list<std::string_view> optionsWithValue)
{
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i] ? argv[i] : "";
        const bool known = std::find(optionsWithValue.begin(), optionsWithValue.end(), argument) != optionsWithValue.end();
        if (!known || i + 1 >= argc || !argv[i + 1])
            return argument;
        ++i;
    }
    return std::nullopt;
}

} // namespace platform
