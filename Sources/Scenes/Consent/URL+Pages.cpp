/*
 * Parses the two configured page addresses and keeps each outcome in a function-local static.
 */
#include "Sources/Scenes/Consent/URL+Pages.hpp"

#include "Sources/Generated/LinkSettings.hpp"
#include "UtilsCore/Sources/SoftAssertion.hpp"

#include <string>

std::optional<platform::URL> pageURL(std::string_view text, std::source_location location)
{
    auto url = platform::URL::string(text);
    if (!url)
        softAssertionFailure("invalid page url", "\"" + std::string(text) + "\" is not a URL", location);
    return url;
}

const std::optional<platform::URL>& termsOfUseURL()
{
    // A failed parse is kept too, so later calls return the same absent URL without reporting
    // again.
    static const auto url = pageURL(LinkSettings::termsOfUse);
    return url;
}

const std::optional<platform::URL>& privacyPolicyURL()
{
    static const auto url = pageURL(LinkSettings::privacyPolicy);
    return url;
}
