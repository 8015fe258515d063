#include "Sources/Catalogue/Strings/Localization.hpp"

#include <algorithm>
#include <system_error>

namespace {

std::string normalizedTag(std::string_view tag)
{
    std::string result;
    result.reserve(tag.size());
    for (char c : tag)
        result += c == '_' ? '-' : static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return result;
}

} // namespace

Localization::Localization(std::filesystem::path resourceRoot, const std::vector<std::string>& preferredLanguages)
    : resourceRoot_(std::move(resourceRoot))
    , code_(preferredLocalization(availableLocalizations(resourceRoot_), preferredLanguages))
{
}

std::vector<std::string> Localization::availableLocalizations(const std::filesystem::path& resourceRoot)
{
    std::vector<std::string> codes;
    std::error_code error;
    for (std::filesystem::directory_iterator it(resourceRoot / "strings", error), end; !error && it != end;
         it.increment(error)) {
        if (it->is_directory(error))
            codes.push_back(it->path().filename().string());
    }
    std::sort(codes.begin(), codes.end());
    return codes;
}

std::string Localization::preferredLocalization(
    const std::vector<std::string>& available, const std::vector<std::string>& preferredLanguages)
{
    for (const auto& language : preferredLanguages) {
        std::string candidate = normalizedTag(language);
        while (!candidate.empty()) {
            auto match = std::find_if(available.begin(), available.end(),
                [&](const std::string& code) { return normalizedTag(code) == candidate; });
            if (match != available.end())
                return *match;
            auto cut = candidate.rfind('-');
            candidate.resize(cut == std::string::npos ? 0 : cut);
        }
    }
    return std::string(developmentLocalization);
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
    if (found == tables_.end())
        found = tables_.emplace(std::string(table), StringTable::read(tablePath(resourceRoot_, code_, table))).first;
    if (found->second)
        if (auto text = found->second->text(key))
            return *text;
    return std::string(key);
}
