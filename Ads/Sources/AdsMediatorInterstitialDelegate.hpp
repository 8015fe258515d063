#pragma once

// What a mediator tells about interstitials, always on the main thread.
class AdsMediatorInterstitialDelegate {
public:
    virtual ~AdsMediatorInterstitialDelegate() = default;
    // `precached` is the backend's flag for a pre-cached ad.
    virtual void mediatorDidLoadInterstitial(bool precached) = 0;
    virtual void mediatorDidFailToLoadInterstitial() = 0;
    virtual void mediatorWillPresentInterstitial() = 0;
    virtual void mediatorDidDismissInterstitial() = 0;
    virtual void mediatorDidClickInterstitial() = 0;
};
