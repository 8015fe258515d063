#pragma once

#include "platform/foundation/URL.hpp"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// Opens links outside the game: web pages in the user's browser, mail addresses in the
// mail program. Only the schemes http, https and mailto are ever opened; canOpen answers
// from that list, so links that only a phone could follow (store apps, other apps'
// schemes, the system settings page) answer false and nothing is started.
//
// The game installs the desktop's opener (XdgURLOpener, platform/system) as the shared
// opener at start-up; tests install a RecordingURLOpener. The application object asks the
// shared opener. Main thread.
class URLOpener {
public:
    // Hears why a link could not be opened, in one line a player can read, in the
    // platform's words (PlatformTexts).
    using FailureHandler = std::function<void(const std::string& reason)>;

    // The address of the application's page in the system settings. No opener here can
    // open it: the desktop has no such page.
    static constexpr const char* openSettingsURLString = "app-settings:";

    virtual ~URLOpener() = default;

    // True for http, https and mailto links.
    virtual bool canOpen(const URL& url) const { return isOpenableScheme(url.scheme()); }
    // Hands the link over; true when it was handed over (not when it was shown).
    virtual bool open(const URL& url) = 0;
    // The same, and tells `failed` when the link does not open: inside the call when it
    // cannot be handed over (a scheme no opener takes, a program that cannot start), or
    // later, on the main thread, when the program it was handed to reports a failure.
    // Nothing is heard when it opens. This default learns nothing after handing over.
    virtual bool openOrExplain(const URL& url, const FailureHandler& failed);

    static bool isOpenableScheme(std::string_view scheme);

    // Why a link that no opener takes does not open (for `failed`).
    static std::string unopenableReason();

    // The opener the application uses: until one is installed, a RecordingURLOpener, which
    // opens nothing (programs without a desktop, such as the tools).
    static std::shared_ptr<URLOpener> shared();
    static void setShared(std::shared_ptr<URLOpener> opener);
};

} // namespace platform
