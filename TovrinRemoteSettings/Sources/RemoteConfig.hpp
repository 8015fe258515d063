#pragma once

#include "TovrinRemoteSettings/Sources/RemoteValueConversion.hpp"
#include "platform/foundation/Error.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// The remote-configuration client that the remote-settings service stands on: it fetches
// the operators' values, activates them, and answers what is active. The service reaches
// it only through this interface, so the source of the values can be swapped (the local
// console file of LocalRemoteConfig, a recording double in tests).
//
// Main thread only. Completions are delivered on the main loop, never inside the call.
class RemoteConfig {
public:
    // What the last fetch did.
    enum class FetchStatus { noFetchYet, success, failure, throttled };
    // How a fetch-and-activate ended.
    enum class FetchAndActivateStatus {
        successFetchedFromRemote,   // new values fetched and activated
        successUsingPreFetchedData, // within the minimum fetch interval: the earlier values stay active
        error,                      // nothing fetched; the active values stay
    };
    struct ConfigSettings {
        // New values are fetched at most this often; requests in between are answered
        // with the values fetched before. Seconds.
        double minimumFetchInterval = 43200;
    };
    using Completion = std::function<void(FetchAndActivateStatus, const std::optional<platform::Error>&)>;

    virtual ~RemoteConfig() = default;

    virtual void setConfigSettings(const ConfigSettings& settings) = 0;
    virtual void fetchAndActivate(Completion completion) = 0;
    virtual FetchStatus lastFetchStatus() const = 0;
    // The keys of the active values that came from the remote end.
    virtual std::vector<std::string> remoteKeys() const = 0;
    // The active value of a key; a value without text when the key has none.
    virtual RemoteConfigValue configValue(const std::string& key) const = 0;
};
