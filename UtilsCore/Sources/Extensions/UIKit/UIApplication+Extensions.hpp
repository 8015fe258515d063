#pragma once

#include "platform/foundation/URL.hpp"
#include "platform/foundation/URLOpener.hpp"

// Opening links through the application's URL opener (the shared one unless given).
// Asks whether it can open the URL; when it can, opens it and answers true, otherwise
// answers false and opens nothing. Main thread.
inline bool openIfPossible(const platform::URL& url, platform::URLOpener& application = *platform::URLOpener::shared())
{
    if (!application.canOpen(url))
        return false;
    application.open(url);
    return true;
}

// The same, telling `failed` why the link did not open, when it does not (see
// URLOpener::openOrExplain).
inline bool openIfPossible(const platform::URL& url, const platform::URLOpener::FailureHandler& failed,
    platform::URLOpener& application = *platform::URLOpener::shared())
{
    return application.openOrExplain(url, failed);
}

// The same for the application's page in the system settings, which the desktop does not
// have: false.
inline bool openSettings(platform::URLOpener& application = *platform::URLOpener::shared())
{
    auto url = platform::URL::string(platform::URLOpener::openSettingsURLString);
    return url && openIfPossible(*url, application);
}
