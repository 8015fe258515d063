#pragma once

#include "Ads/Sources/AdType.hpp"
#include "Ads/Sources/InterstitialConfig.hpp"

#include <vector>

// Every tunable value of the ads module, read afresh at each use. The application
// supplies it (the module knows nothing of remote settings or debug tweaks).
class AdsConfig : public InterstitialConfig {
public:
    // The client's test mode.
    virtual bool isTestingEnabled() const = 0;
    // The providers' log lines and the client's verbose log level.
    virtual bool isLoggingEnabled() const = 0;
    // The types the client is initialised for.
    virtual std::vector<AdType> adTypes() const = 0;
    // The types the client keeps loaded by itself.
    virtual std::vector<AdType> autocacheTypes() const = 0;
};
