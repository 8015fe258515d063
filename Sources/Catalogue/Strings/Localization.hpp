#pragma once

// The localisation in force: the string tables of one language under a resource root
// (<root>/strings/<code>/<Table>.txt), the language chosen from the user's preferred
// languages among the folders present, English when none matches, as the bundle chooses
// for the platform's own texts. Tables are read on their first lookup and kept. Safe to
// use from any thread.

#include "Sources/Catalogue/Strings/StringTable.hpp"
#include "platform/foundation/Bundle.hpp"

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Localization {
public:
    // The localisation the game is written in; the choice falls back to it.
    static constexpr std::string_view developmentLocalization = platform::Bundle::developmentLocalization;

    // ----- creation
    Localization(std::filesystem::path resourceRoot, const std::vector<std::string>& preferredLanguages);
    Localization(const Localization&) = delete;
    Localization& operator=(const Localization&) = delete;

    // ----- the choice
    // The code of the chosen localisation, as its folder is named ("pt", "zh").
    const std::string& code() const { return code_; }
    const std::filesystem::path& resourceRoot() const { return resourceRoot_; }

    // The localisations under a resource root: the folder names under strings/, sorted.
    static std::vector<std::string> availableLocalizations(const std::filesystem::path& resourceRoot);

    // The bundle's choice (platform::Bundle::preferredLocalization): the first preferred
    // language that one of the available localisations serves, English otherwise.
    static std::string preferredLocalization(
        const std::vector<std::string>& available, const std::vector<std::string>& preferredLanguages);

    static std::filesystem::path tablePath(
        const std::filesystem::path& resourceRoot, std::string_view code, std::string_view table);

    // ----- lookup
    // The key's text in the chosen localisation's table, or the key itself when that
    // table or the key is missing there.
    std::string string(std::string_view table, std::string_view key) const;

private:
    std::filesystem::path resourceRoot_;
    std::string code_;
    mutable std::mutex mutex_;
    mutable std::map<std::string, std::optional<StringTable>, std::less<>> tables_;
};
