#include "UtilsCore/Sources/Extensions/Foundation/URL+Extensions.hpp"

#include <mutex>

using platform::URL;

namespace {

std::mutex hostsMutex;
LinkHosts& storedHosts()
{
    static LinkHosts hosts;
    return hosts;
}

} // namespace

LinkHosts LinkHosts::current()
{
    std::lock_guard lock(hostsMutex);
    return storedHosts();
}

void LinkHosts::setCurrent(LinkHosts hosts)
{
    std::lock_guard lock(hostsMutex);
    storedHosts() = std::move(hosts);
}

std::optional<URL> appStoreReviewPage(const std::string& appId)
{
    return URL::string("itms-apps://" + LinkHosts::current().appStoreApp
        + "/WebObjects/MZStore.woa/wa/viewContentsUserReviews?id=" + URL::encodeQueryValue(appId));
}

std::optional<URL> appStorePage(const std::string& appId, const std::string& providerToken,
    const std::string& campaignToken)
{
    return URL::string("https://" + LinkHosts::current().appStoreWeb + "/app/apple-store/id"
        + URL::encodePathSegment(appId) + "?pt=" + URL::encodeQueryValue(providerToken)
        + "&ct=" + URL::encodeQueryValue(campaignToken) + "&mt=8");
}

std::optional<URL> instagramAppProfile(const std::string& username)
{
    return URL::string("instagram://user?username=" + URL::encodeQueryValue(username));
}

std::optional<URL> instagramWebProfile(const std::string& username)
{
    return URL::string("https://" + LinkHosts::current().instagramWeb + "/" + URL::encodePathSegment(username));
}
