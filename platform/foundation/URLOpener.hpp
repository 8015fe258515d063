#pragma once

#include "platform/foundation/URL.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace platform {

// Opens links outside the game: web pages in the user's browser, mail addresses in the
// mail program. Only the schemes http, https and mailto are ever opened; canOpen answers
// from that list, so links that only a phone could follow (store apps, other apps'
// schemes, the system settings page) answer false and nothing is started.
//
// The game installs an XdgURLOpener as the shared opener; tests install a
// RecordingURLOpener. The application object asks the shared opener. Main thread.
class URLOpener {
public:
    // The address of the application's page in the system settings. No opener here can
    // open it: the desktop has no such page.
    static constexpr const char* openSettingsURLString = "app-settings:";

    virtual ~URLOpener() = default;

    // True for http, https and mailto links.
    virtual bool canOpen(const URL& url) const { return isOpenableScheme(url.scheme()); }
    // Hands the link over; true when it was handed over (not when it was shown).
    virtual bool open(const URL& url) = 0;

    static bool isOpenableScheme(std::string_view scheme);

    // The opener the application uses: an XdgURLOpener until another one is installed.
    static std::shared_ptr<URLOpener> shared();
    static void setShared(std::shared_ptr<URLOpener> opener);
};

} // namespace platform
