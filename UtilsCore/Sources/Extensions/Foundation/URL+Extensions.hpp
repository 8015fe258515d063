#pragma once

#include "platform/foundation/URL.hpp"

#include <optional>
#include <string>

// Outbound links: an app's review page and product page in the app store, and a user's
// profile on the Instagram social network, in its app and on the web. Every argument is
// percent-encoded for its place, so a value holding "&", "#", "?", "/" or a blank stays
// one value and cannot change the link. The result is absent only when the prefixes in
// use do not make a valid link.
//
// The four prefixes are settings of the build (cmake/RiddlesLinkSettings.cmake); tests
// may swap them (LinkPrefixes::setCurrent). The query keys after the product page are fixed.
struct LinkPrefixes {
    std::string storeReviewPage;  // the store's write-a-review page, followed by the app id
    std::string storeAppPage;     // the store's page of an app, followed by the app id
    std::string socialAppProfile; // the social network app's profile link, followed by the user name
    std::string socialWebProfile; // the social network's web profile, followed by the user name

    // The build's prefixes, until setCurrent replaces them.
    static LinkPrefixes build();
    static LinkPrefixes current();
    static void setCurrent(LinkPrefixes prefixes);
};

// <review prefix><appId>
std::optional<platform::URL> storeReviewPage(const std::string& appId);
// <app page prefix><appId>?pt=<providerToken>&ct=<campaignToken>&mt=8
std::optional<platform::URL> appStorePage(const std::string& appId, const std::string& providerToken,
    const std::string& campaignToken);
// <app profile prefix><username>
std::optional<platform::URL> instagramAppProfile(const std::string& username);
// <web profile prefix><username>
std::optional<platform::URL> instagramWebProfile(const std::string& username);
