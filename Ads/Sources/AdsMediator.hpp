#pragma once

#include "Ads/Sources/AdsBannerMediator.hpp"
#include "Ads/Sources/AdsInterstitialMediator.hpp"
#include "Ads/Sources/AdsRewardedVideoMediator.hpp"

class AdsConfig;

// The one seam between the providers and an ad-mediation backend. Main thread.
class AdsMediator : public AdsBannerMediator, public AdsInterstitialMediator, public AdsRewardedVideoMediator {
public:
    // Initialises the backend; true when this call did, false when it was initialised
    // already (the call then changes nothing).
    virtual bool initialize(const AdsConfig& config) = 0;
    // The player's consent, before and after initialisation: without it the backend
    // loads and shows nothing. A backend without consent handling ignores it.
    virtual void updateConsent(bool granted) = 0;
};
