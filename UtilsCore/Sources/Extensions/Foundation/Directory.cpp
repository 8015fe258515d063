#include "UtilsCore/Sources/Extensions/Foundation/Directory.hpp"

#include "platform/foundation/StandardDirectories.hpp"

#include <stdexcept>

std::optional<Directory> directoryFromRawValue(std::string_view rawValue)
{
    if (rawValue == "caches")
        return Directory::caches;
    if (rawValue == "documents")
        return Directory::documents;
    if (rawValue == "temporary")
        return Directory::temporary;
    return std::nullopt;
}

std::string rawValue(Directory directory)
{
    switch (directory) {
    case Directory::caches: return "caches";
    case Directory::documents: return "documents";
    case Directory::temporary: return "temporary";
    }
    return {};
}

std::filesystem::path path(Directory directory)
{
    switch (directory) {
    case Directory::caches: return platform::StandardDirectories::caches();
    case Directory::documents: return platform::StandardDirectories::documents();
    case Directory::temporary: return platform::StandardDirectories::temporary();
    }
    return {};
}

void to_json(nlohmann::json& json, Directory directory) { json = rawValue(directory); }

void from_json(const nlohmann::json& json, Directory& directory)
{
    auto parsed = directoryFromRawValue(json.get<std::string>());
    if (!parsed)
        throw std::invalid_argument("unknown directory " + json.dump());
    directory = *parsed;
}
