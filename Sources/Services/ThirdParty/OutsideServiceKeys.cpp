#include "Sources/Services/ThirdParty/OutsideServiceKeys.hpp"

#include "Sources/Generated/LinkSettings.hpp"
#include "platform/system/ConfigurationValue.hpp"

#include <algorithm>
#include <cctype>

namespace {

int isCapitalOrDigit(int c) { return std::isupper(c) || std::isdigit(c); }

int isLowerHexDigit(int c) { return std::isdigit(c) || (c >= 'a' && c <= 'f'); }

} // namespace

OutsideServiceKeys OutsideServiceKeys::fromSettings()
{
    using platform::ConfigurationValue;
    return OutsideServiceKeys {
        ConfigurationValue::read({ "RIDDLES_SECOND_ATTRIBUTION_API_KEY", "second_attribution_api_key",
            "the second attribution client's API key", "32 capital letters and digits", ConfigurationValue::ofLength(32, &isCapitalOrDigit) }),
        ConfigurationValue::read({ "RIDDLES_FIRST_ATTRIBUTION_DEV_KEY", "first_attribution_dev_key",
            "the first attribution client's developer key", "22 letters and digits", ConfigurationValue::ofLength(22, &isalnum) }),
        currentStoreAppID(),
    };
}

std::string OutsideServiceKeys::currentStoreAppID()
{
    using platform::ConfigurationValue;
    const auto id = ConfigurationValue::read({ "RIDDLES_STORE_APP_ID", "store_app_id", "the store's application identifier", "1 to 12 digits",
        [](const std::string& text) {
            return !text.empty() && text.size() <= 12
                && std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
        },
        std::string(LinkSettings::storeAppID) });
    return id.value_or(std::string(LinkSettings::storeAppID));
}

std::optional<std::string> OutsideServiceKeys::adMediationAppKey()
{
    using platform::ConfigurationValue;
    return ConfigurationValue::read({ "RIDDLES_AD_MEDIATION_APP_KEY", "ad_mediation_app_key", "the ad-mediation app key",
        "48 lower-case hexadecimal digits", ConfigurationValue::ofLength(48, &isLowerHexDigit) });
}
