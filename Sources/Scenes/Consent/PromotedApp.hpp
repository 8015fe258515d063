#pragma once

// An outbound link to another application: open it when it is installed, otherwise go to
// where it can be had. The one entry is the maker's profile on the social network, whose
// two links come from the build's link settings. Values; main thread for opening.

#include "platform/foundation/URL.hpp"
#include "platform/foundation/URLOpener.hpp"

#include <optional>
#include <string>

struct PromotedApp {
    // Where to go when the application cannot be opened: an address (absent: nowhere), or
    // the store's page of the application.
    struct InstallSource {
        enum class Kind { url, appstore };

        static InstallSource url(std::optional<platform::URL> address) { return { Kind::url, std::move(address) }; }
        static InstallSource appstore() { return { Kind::appstore, std::nullopt }; }

        Kind kind = Kind::appstore;
        std::optional<platform::URL> address;
        // Both appstore, or both url with equal (or both absent) addresses.
        friend bool operator==(const InstallSource&, const InstallSource&) = default;
    };

    std::string title;
    // The store's identifier of the promoted application.
    std::string storeId;
    // Opens the application when it is installed.
    std::optional<platform::URL> scheme;
    InstallSource installSource;

    // The maker's profile on the social network: the social app's profile link, else the
    // profile's web page. Made once, on first use.
    static const PromotedApp& instagram();
};

// Opens the application through its scheme when the opener can; otherwise its install
// address (the url, or the store's page of storeId with the build's two tokens) when the
// opener can; otherwise nothing. On the desktop no application's scheme opens, so the
// social profile opens as its web page.
void openPromotedApp(const PromotedApp& app, platform::URLOpener& application = *platform::URLOpener::shared());
// The same, telling `failed` why, when the install address does not open (none, a scheme no
// opener takes, or the program it was handed to failing; see URLOpener::openOrExplain).
void openPromotedApp(const PromotedApp& app, const platform::URLOpener::FailureHandler& failed,
    platform::URLOpener& application = *platform::URLOpener::shared());
