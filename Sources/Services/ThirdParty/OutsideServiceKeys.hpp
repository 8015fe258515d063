#pragma once

#include <optional>
#include <string>

// The keys that tie the outside clients to the maker's accounts. They are settings of the
// machine (platform::ConfigurationValue: an environment variable or keys.json in the
// configuration folder), never part of the build; the desktop's stand-ins need none, so a
// missing key only costs a line on standard error. The store's application identifier has
// the build's value (RIDDLES_STORE_APP_ID of the build settings) as its default.
//   RIDDLES_SECOND_ATTRIBUTION_API_KEY   "second_attribution_api_key"   32 capital letters and digits
//   RIDDLES_FIRST_ATTRIBUTION_DEV_KEY    "first_attribution_dev_key"    22 letters and digits
//   RIDDLES_STORE_APP_ID                 "store_app_id"                 1 to 12 digits
//   RIDDLES_AD_MEDIATION_APP_KEY         "ad_mediation_app_key"         48 lower-case hexadecimal digits
struct OutsideServiceKeys {
    std::optional<std::string> secondAttributionAPIKey;
    std::optional<std::string> firstAttributionDeveloperKey;
    std::optional<std::string> storeAppID;

    // Read and checked now (each problem is said once per process).
    static OutsideServiceKeys fromSettings();
    // The store's application identifier alone: the machine's, else the build's.
    static std::string currentStoreAppID();
    // The key that identifies the game to the ad-mediation client; read once, by the
    // service container, and handed to the client only.
    static std::optional<std::string> adMediationAppKey();
};
