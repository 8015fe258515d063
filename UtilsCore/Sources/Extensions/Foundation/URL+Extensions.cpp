#include "UtilsCore/Sources/Extensions/Foundation/URL+Extensions.hpp"

#include "Sources/Generated/LinkSettings.hpp"

#include <mutex>

using platform::URL;

namespace {

std::mutex prefixesMutex;
LinkPrefixes& storedPrefixes()
{
    static LinkPrefixes prefixes = LinkPrefixes::build();
    return prefixes;
}

} // namespace

LinkPrefixes LinkPrefixes::build()
{
    return LinkPrefixes {
        std::string(LinkSettings::storeReviewPagePrefix),
        std::string(LinkSettings::storeAppPagePrefix),
        std::string(LinkSettings::socialAppProfilePrefix),
        std::string(LinkSettings::socialWebProfilePrefix),
    };
}

LinkPrefixes LinkPrefixes::current()
{
    std::lock_guard lock(prefixesMutex);
    return storedPrefixes();
}

void LinkPrefixes::setCurrent(LinkPrefixes prefixes)
{
    std::lock_guard lock(prefixesMutex);
    storedPrefixes() = std::move(prefixes);
}

std::optional<URL> storeReviewPage(const std::string& appId)
{
    return URL::string(LinkPrefixes::current().storeReviewPage + URL::encodeQueryValue(appId));
}

std::optional<URL> appStorePage(const std::string& appId, const std::string& providerToken,
    const std::string& campaignToken)
{
    return URL::string(LinkPrefixes::current().storeAppPage + URL::encodePathSegment(appId)
        + "?pt=" + URL::encodeQueryValue(providerToken) + "&ct=" + URL::encodeQueryValue(campaignToken) + "&mt=8");
}

std::optional<URL> instagramAppProfile(const std::string& username)
{
    return URL::string(LinkPrefixes::current().socialAppProfile + URL::encodeQueryValue(username));
}

std::optional<URL> instagramWebProfile(const std::string& username)
{
    return URL::string(LinkPrefixes::current().socialWebProfile + URL::encodePathSegment(username));
}
