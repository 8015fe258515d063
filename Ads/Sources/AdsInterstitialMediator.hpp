#pragma once

#include "Ads/Sources/AdsMediatorInterstitialDelegate.hpp"

#include <memory>
#include <string>

namespace platform {
class UIViewController;
}

// The backend's interstitials, by placement name. Main thread.
class AdsInterstitialMediator {
public:
    virtual ~AdsInterstitialMediator() = default;
    // Held weakly.
    virtual std::shared_ptr<AdsMediatorInterstitialDelegate> interstitialDelegate() const = 0;
    virtual void setInterstitialDelegate(std::weak_ptr<AdsMediatorInterstitialDelegate> delegate) = 0;
    // An interstitial is loaded and can be presented at once.
    virtual bool isInterstitialReady(const std::string& placement) = 0;
    // The backend allows an interstitial for this placement now.
    virtual bool canShowInterstitial(const std::string& placement) = 0;
    virtual void showInterstitialAd(const std::shared_ptr<platform::UIViewController>& from, const std::string& placement) = 0;
    // Starts loading an interstitial.
    virtual void cacheInterstitialAd(const std::string& placement) = 0;
};
