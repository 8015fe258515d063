#pragma once

#include "Sources/Services/Settings/AppSettings.hpp"
#include "Sources/Services/Settings/RemoteSettings.hpp"
#include "TovrinRemoteSettings/Sources/RemoteSettingsClient.hpp"

#include <memory>

// Both sources of settings, as the service container holds them: the local settings
// object and the client of the remote settings.
struct Settings {
    std::shared_ptr<AppSettings> app;
    RemoteSettingsClient<RemoteSettings> remote;

    // AppSettings::shared() and the live remote client over RemoteSettings::default_.
    static Settings live();
};
