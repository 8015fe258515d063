#include "Sources/Services/Settings/Settings.hpp"

#include "TovrinRemoteSettings/Sources/FirebaseRemoteService.hpp"

Settings Settings::live()
{
    return Settings { AppSettings::shared(), RemoteSettingsClient<RemoteSettings>::firebase(RemoteSettings::default_) };
}
