#pragma once

#include "platform/foundation/URL.hpp"

#include <optional>
#include <string>

// Outbound links: an app's review page and product page in the app store, and a user's
// profile on the Instagram social network, in its app and on the web. Every argument is
// percent-encoded for its place, so a value holding "&", "#", "?", "/" or a blank stays
// one value and cannot change the link. The result is absent only when the hosts in use
// do not make a valid link.
//
// The three hosts are settings of the build (LinkHosts::setCurrent); the schemes, paths
// and query keys are fixed.
struct LinkHosts {
    std::string appStoreApp = "itunes.apple.com";   // the store application's review pages
    std::string appStoreWeb = "apps.apple.com";     // the store's web pages of apps
    std::string instagramWeb = "www.instagram.com"; // the social network's web profiles

    static LinkHosts current();
    static void setCurrent(LinkHosts hosts);
};

// itms-apps://<store app host>/WebObjects/MZStore.woa/wa/viewContentsUserReviews?id=<appId>
std::optional<platform::URL> appStoreReviewPage(const std::string& appId);
// https://<store web host>/app/apple-store/id<appId>?pt=<providerToken>&ct=<campaignToken>&mt=8
std::optional<platform::URL> appStorePage(const std::string& appId, const std::string& providerToken,
    const std::string& campaignToken);
// instagram://user?username=<username>
std::optional<platform::URL> instagramAppProfile(const std::string& username);
// https://<social network web host>/<username>
std::optional<platform::URL> instagramWebProfile(const std::string& username);
