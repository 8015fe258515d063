/*
 * Picks one language folder at construction and answers lookups from that folder's tables. A
 * lookup goes to the cached table, or to its file the first time, then to the key.
 */
#include "Sources/Catalogue/Strings/Localization.hpp"

// The code is chosen from the resourceRoot_ member, not from the moved-from parameter. This relies
// on resourceRoot_ being declared before code_.
Localization::Localization(std::filesystem::path resourceRoot, const std::vector<std::string>& preferredLanguages)
    : resourceRoot_(std::move(resourceRoot))
    , code_(preferredLocalization(availableLocalizations(resourceRoot_), preferredLanguages))
{
}

std::vector<std::string> Localization::availableLocalizations(const std::filesystem::path& resourceRoot)
{
    return platform::Bundle::localizations(resourceRoot);
}

std::string Localization::preferredLocalization(
    const std::vector<std::string>& available, const std::vector<std::string>& preferredLanguages)
{
    return platform::Bundle::preferredLocalization(available, preferredLanguages);
}

std::filesystem::path Localization::tablePath(
    const std::filesystem::path& resourceRoot, std::string_view code, std::string_view table)
{
    return resourceRoot / "strings" / std::string(code) / (std::string(table) + ".txt");
}

std::string Localization::string(std::string_view table, std::string_view key) const
{
    std::lock_guard lock(mutex_);
    auto found = tables_.find(table);
    // A failed read is cached too, as an empty optional, so a missing file is not tried again on
    // later lookups.
    if (found == tables_.end())
        found = tables_.emplace(std::string(table), StringTable::read(tablePath(resourceRoot_, code_, table))).first;
    if (found->second)
        if (auto text = found->second->text(key))
            return *text;
    return std::string(key);
}
