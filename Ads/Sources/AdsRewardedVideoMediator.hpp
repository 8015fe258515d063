/*
 * Declares the interface through which a caller checks, loads and shows rewarded videos on a
 * backend and registers the one delegate for their events. Showing and caching return no result,
 * so the caller learns the outcome from that delegate.
 */
#pragma once

#include "Ads/Sources/AdsMediatorRewardedVideoDelegate.hpp"

#include <memory>
#include <string>

namespace platform {
class UIViewController;
}

// The backend's rewarded videos, by placement name. Main thread.
class AdsRewardedVideoMediator {
public:
    virtual ~AdsRewardedVideoMediator() = default;
    // Held weakly.
    virtual std::shared_ptr<AdsMediatorRewardedVideoDelegate> rewardedVideoDelegate() const = 0;
    virtual void setRewardedVideoDelegate(std::weak_ptr<AdsMediatorRewardedVideoDelegate> delegate) = 0;
    virtual bool isRewardedVideoReady(const std::string& placement) = 0;
    virtual bool canShowRewardedVideo(const std::string& placement) = 0;
    virtual void showRewardedVideoAd(const std::shared_ptr<platform::UIViewController>& from, const std::string& placement) = 0;
    virtual void cacheRewardedVideoAd(const std::string& placement) = 0;
};
