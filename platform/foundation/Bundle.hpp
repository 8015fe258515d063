#pragma once

// The application's resources: a folder of files that the program loads at run time
// (string tables, images, sounds, animations, models) and its information dictionary.
//
// The main bundle's folder is found once, on first use, in this order:
//   1. $RIDDLES_RESOURCES, when set and not empty (tests and development runs);
//   2. a folder named "Resources" beside the executable, or beside one of its parent
//      folders (an installed program; a program run from its build folder).
// Never through the working folder alone. When none is found the bundle has no resources:
// every lookup answers nothing, and start-up can say so clearly (hasResources()).
//
// The information dictionary is the JSON object in "Info.json" at the root, read once.
// Keys follow the phone platform's names: "CFBundleName", "CFBundleDisplayName",
// "CFBundleShortVersionString", "CFBundleVersion". A missing file is an empty dictionary;
// an unreadable one is reported (reportProblem) and is empty too. Read-only after
// creation, so any thread may use a bundle.
//
// Localisations are the folders under "strings/", one per language ("de", "pt", "zh"),
// as the phone keeps one "<code>.lproj" folder per language. The one in force is chosen
// from the user's preferred languages (Locale) among them, English when none serves: the
// game's strings and the platform's own texts (PlatformTexts) take the same choice.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Bundle {
public:
    // ---- Creation ----------------------------------------------------------------------
    static const Bundle& main();
    // A bundle over the given folder (an empty path: a bundle without resources).
    explicit Bundle(std::filesystem::path resourcePath);
    // Where the main bundle's folder is, searched as described above.
    static std::optional<std::filesystem::path> locateMainResources();

    // ---- Resources ---------------------------------------------------------------------
    bool hasResources() const { return !resourcePath_.empty(); }
    const std::filesystem::path& resourcePath() const { return resourcePath_; }
    // The path of an existing file "<name>.<type>" (or "<name>" for an empty type) in the
    // given subfolder of the resources. Names that would leave the folder ("..", absolute
    // paths) find nothing.
    std::optional<std::filesystem::path> path(const std::string& name, const std::string& type = "",
        const std::string& subdirectory = "") const;

    // ---- Localisations -----------------------------------------------------------------
    // The language the bundle's texts are written in; the choice falls back to it.
    static constexpr std::string_view developmentLocalization = "en";
    // The localisations under a resource folder: the folder names under strings/, sorted.
    static std::vector<std::string> localizations(const std::filesystem::path& resourcePath);
    std::vector<std::string> localizations() const { return localizations(resourcePath_); }
    // The first preferred language that one of the available localisations serves: each
    // language is tried whole, then without its last "-" part, and so on ("zh-Hans-CN",
    // "zh-Hans", "zh"), ignoring case and reading "_" as "-". With no match, the
    // development localisation.
    static std::string preferredLocalization(
        const std::vector<std::string>& available, const std::vector<std::string>& preferredLanguages);
    // The choice among this bundle's localisations for the user's preferred languages now.
    std::string preferredLocalization() const;

    // ---- Information -------------------------------------------------------------------
    const nlohmann::json& infoDictionary() const { return info_; }
    // The value under the key, of any JSON type; nothing when the key is missing.
    std::optional<nlohmann::json> object(const std::string& infoDictionaryKey) const;

private:
    std::filesystem::path resourcePath_;
    nlohmann::json info_ = nlohmann::json::object();
};

} // namespace platform
