#include "platform/foundation/Locale.hpp"

#include "platform/foundation/ProcessEnvironment.hpp"

#include <algorithm>

namespace platform {

std::string Locale::languageTag(std::string_view localeName)
{
    const auto end = localeName.find_first_of(".@");
    std::string tag(localeName.substr(0, end));
    if (tag == "C" || tag == "POSIX")
        return {};
    std::replace(tag.begin(), tag.end(), '_', '-');
    return tag;
}

std::vector<std::string> Locale::preferredLanguages()
{
    std::vector<std::string> names;
    if (auto list = ProcessEnvironment::value("LANGUAGE"); list && !list->empty()) {
        std::string_view rest = *list;
        for (;;) {
            const auto colon = rest.find(':');
            names.emplace_back(rest.substr(0, colon));
            if (colon == std::string_view::npos)
                break;
            rest.remove_prefix(colon + 1);
        }
    } else {
        for (const char* variable : { "LC_ALL", "LC_MESSAGES", "LANG" }) {
            if (auto value = ProcessEnvironment::value(variable); value && !value->empty()) {
                names.push_back(*value);
                break;
            }
        }
    }
    std::vector<std::string> tags;
    for (const auto& name : names) {
        auto tag = languageTag(name);
        if (!tag.empty() && std::find(tags.begin(), tags.end(), tag) == tags.end())
            tags.push_back(std::move(tag));
    }
    return tags;
}

} // namespace platform
