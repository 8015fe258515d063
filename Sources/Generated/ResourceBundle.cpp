#include "Sources/Generated/ResourceBundle.hpp"

#include "platform/foundation/ProcessEnvironment.hpp"

#include <algorithm>
#include <system_error>

namespace ResourceBundle {

std::filesystem::path resourceRoot()
{
    if (auto configured = platform::ProcessEnvironment::value("RIDDLES_RESOURCES"); configured && !configured->empty())
        return *configured;
    std::error_code error;
    auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return (error ? std::filesystem::path() : executable.parent_path()) / "Resources";
}

std::string languageTag(std::string_view localeName)
{
    localeName = localeName.substr(0, localeName.find_first_of(".@"));
    if (localeName == "C" || localeName == "POSIX")
        return {};
    std::string tag(localeName);
    std::replace(tag.begin(), tag.end(), '_', '-');
    return tag;
}

std::vector<std::string> preferredLanguages()
{
    std::vector<std::string> languages;
    auto add = [&](std::string_view localeName) {
        std::string tag = languageTag(localeName);
        if (!tag.empty() && std::find(languages.begin(), languages.end(), tag) == languages.end())
            languages.push_back(std::move(tag));
    };
    if (auto list = platform::ProcessEnvironment::value("LANGUAGE")) {
        std::string_view rest(*list);
        while (!rest.empty()) {
            auto colon = rest.find(':');
            add(rest.substr(0, colon));
            rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        }
    }
    for (const char* name : { "LC_ALL", "LC_MESSAGES", "LANG" }) {
        if (auto value = platform::ProcessEnvironment::value(name); value && !value->empty()) {
            add(*value);
            break;
        }
    }
    return languages;
}

} // namespace ResourceBundle
