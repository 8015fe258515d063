#pragma once

// A remote-configuration client without a remote end: the operators' "console" is a JSON
// file on this machine, an object of key to text:
//
//   { "interstitial_cooldown": "30", "show_banner": "false", "ads_start_index": "3" }
//
// (a number, Boolean, object or array in place of a text is taken as its JSON text; null
// stands for a key without a value). It behaves like a fetched remote configuration:
//   - fetch-and-activate reads the file and makes its values the active ones, at most once
//     per minimum fetch interval, measured from the last successful fetch; requests in
//     between answer with the values already active;
//   - the last successful fetch time, the last fetch status and the active values are
//     kept in a key-value Storage (the user defaults in the game), so they survive the
//     process;
//   - a missing, unreadable or malformed file is a failed fetch: the active values stay;
//     a value nested deeper than platform::JSONReader's limit makes the file malformed,
//     so nothing that deep is ever turned into text or kept;
//   - answers come through the `post` hook (the main loop in the game), never inside
//     the call.
// Main thread only.

#include "TovrinRemoteSettings/Sources/RemoteConfig.hpp"
#include "UtilsCore/Sources/Storage/Storage.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

class LocalRemoteConfig final : public RemoteConfig {
public:
    struct Dependencies {
        std::filesystem::path consoleFile;
        // Keeps the client's record under `recordKey`.
        std::shared_ptr<Storage> storage;
        // Wall-clock time in seconds since 1970; it must be comparable across launches.
        std::function<double()> now;
        // Runs a block later on the main loop.
        std::function<void(std::function<void()>)> post;
    };

    // The key of the record that survives the process.
    static constexpr const char* recordKey = "remote-config-state";
    // A console file larger than this is refused instead of being read into memory.
    static constexpr std::uintmax_t maximumConsoleSize = 1 << 20;
    // The environment variable that names the console file.
    static constexpr const char* consoleFileVariable = "RIDDLES_REMOTE_CONFIG_FILE";

    explicit LocalRemoteConfig(Dependencies dependencies);

    // The client of the application, made on first use: the console file named by
    // $RIDDLES_REMOTE_CONFIG_FILE, or "remote-config.json" in the user's configuration
    // folder; its record in the user-defaults suite "remote-config"; the wall clock; answers
    // on the main queue.
    static std::shared_ptr<RemoteConfig> shared();
    static std::filesystem::path defaultConsoleFile();

    // ---- RemoteConfig ----
    void setConfigSettings(const ConfigSettings& settings) override;
    void fetchAndActivate(Completion completion) override;
    FetchStatus lastFetchStatus() const override;
    std::vector<std::string> remoteKeys() const override;
    RemoteConfigValue configValue(const std::string& key) const override;

    // The console file's values, or the text of the error that makes it unusable.
    static std::variant<std::map<std::string, RemoteConfigValue>, std::string> readConsole(
        const std::filesystem::path& file);
    static std::variant<std::map<std::string, RemoteConfigValue>, std::string> parseConsole(const std::string& text);

private:
    void restore();
    void persist() const;
    static platform::Error fetchError(const std::string& description);

    Dependencies dependencies_;
    ConfigSettings settings_;
    FetchStatus lastFetchStatus_ = FetchStatus::noFetchYet;
    std::optional<double> lastSuccessfulFetch_;
    std::map<std::string, RemoteConfigValue> active_;
};
