#pragma once

#include <filesystem>
#include <string>

namespace platform {

// Where the application keeps its files, following the XDG base-directory rules, each
// under a subfolder named after the application ("riddles" unless changed at start-up):
//   configuration  $XDG_CONFIG_HOME/<app>  (~/.config/<app>)        user defaults
//   caches         $XDG_CACHE_HOME/<app>   (~/.cache/<app>)
//   documents      $XDG_DATA_HOME/<app>    (~/.local/share/<app>)
//   state          $XDG_STATE_HOME/<app>   (~/.local/state/<app>)   journals, the
//                  notification centre's requests: kept, but no settings
//   temporary      the system's temporary folder ($TMPDIR or /tmp), shared, no subfolder
// An XDG variable that is unset, empty or not an absolute path is ignored, as the rules
// say. The paths are computed on each call and the folders are not created here.
// The home folder is $HOME, or the password database's entry when HOME is unset.
class StandardDirectories {
public:
    StandardDirectories() = delete;

    static std::filesystem::path configuration();
    static std::filesystem::path caches();
    static std::filesystem::path documents();
    static std::filesystem::path state();
    static std::filesystem::path temporary();
    static std::filesystem::path home();

    static std::string applicationName();
    // A plain folder name: empty names and names with "/" or ".." are refused (ignored).
    static void setApplicationName(const std::string& name);
};

} // namespace platform
