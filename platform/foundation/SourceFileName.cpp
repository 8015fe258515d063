#include "platform/foundation/SourceFileName.hpp"

#include <source_location>
#include <string_view>

namespace platform {

std::string sourceFileName(const char* fileName)
{
    // The top of the tree is where this very file's path ends in its place in the tree.
    static const std::string root = [] {
        constexpr std::string_view placeInTree = "platform/foundation/SourceFileName.cpp";
        const std::string_view own = std::source_location::current().file_name();
        return own.ends_with(placeInTree) ? std::string(own.substr(0, own.size() - placeInTree.size())) : std::string();
    }();
    const std::string_view name = fileName;
    if (!root.empty() && name.starts_with(root))
        return std::string(name.substr(root.size()));
    return std::string(name);
}

} // namespace platform
