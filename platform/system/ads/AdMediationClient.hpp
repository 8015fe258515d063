#pragma once

// The ad-mediation client: the outside component that reaches the ad networks. The game
// talks to it only through this seam (the mediator of the Ads module does); the desktop
// build has no ad network and stands in for the client with LocalAdClient.
//
// Numbering fixed by the client: ad types and show styles are bits (interstitial 1,
// banner 4, rewarded video 16; a set of types is their bitwise or), log levels are 31
// (verbose) and 3 (quiet).
//
// Receivers are held weakly. Main thread for every call; a real client may send its
// events from any thread, so receivers must not assume the thread they hear on.

#include "platform/foundation/Error.hpp"
#include "platform/graphics/CGSize.hpp"
#include "platform/ui/core/UIView.hpp"

#include <memory>
#include <optional>
#include <string>

namespace platform {

class UIViewController;

struct AdMediationType {
    static constexpr int interstitial = 1;
    static constexpr int banner = 4;
    static constexpr int rewardedVideo = 16;
};

struct AdMediationLogLevel {
    static constexpr int verbose = 31;
    static constexpr int quiet = 3;
};

// Events of full-screen interstitials.
class AdMediationInterstitialReceiver {
public:
    virtual ~AdMediationInterstitialReceiver() = default;
    virtual void interstitialDidLoad(bool precached) = 0;
    virtual void interstitialDidFailToLoad() = 0;
    virtual void interstitialWillPresent() = 0;
    virtual void interstitialDidDismiss() = 0;
    virtual void interstitialDidClick() = 0;
};

// Events of rewarded videos, in a video's order: presented, finished (the reward is
// earned), will dismiss. A video closed early has no finish event.
class AdMediationRewardedVideoReceiver {
public:
    virtual ~AdMediationRewardedVideoReceiver() = default;
    virtual void rewardedVideoDidLoad(bool precached) = 0;
    virtual void rewardedVideoDidFailToLoad() = 0;
    virtual void rewardedVideoDidFailToPresent(const Error& error) = 0;
    virtual void rewardedVideoDidPresent() = 0;
    virtual void rewardedVideoWillDismiss(bool fullyWatched) = 0;
    virtual void rewardedVideoDidFinish(double rewardAmount, const std::string& rewardName) = 0;
    virtual void rewardedVideoDidClick() = 0;
};

// Events of one banner view.
class AdMediationBannerReceiver {
public:
    virtual ~AdMediationBannerReceiver() = default;
    virtual void bannerDidLoad(bool precached) = 0;
    virtual void bannerDidFailToLoad(const Error& error) = 0;
};

// The client's banner view: made at a size, configured, then loaded (and refreshed) on
// request. Owned by whoever holds it; it holds its receiver and root controller weakly.
class AdMediationBannerView : public UIView {
public:
    // ---- configuration ----
    std::shared_ptr<UIViewController> rootViewController() const { return rootViewController_.lock(); }
    void setRootViewController(const std::shared_ptr<UIViewController>& controller) { rootViewController_ = controller; }
    const std::optional<std::string>& placement() const { return placement_; }
    void setPlacement(std::optional<std::string> placement) { placement_ = std::move(placement); }
    // Fit the creative to the width the view is given.
    bool usesSmartSizing() const { return smartSizing_; }
    void setUsesSmartSizing(bool smartSizing) { smartSizing_ = smartSizing; }

    // ---- events ----
    std::shared_ptr<AdMediationBannerReceiver> receiver() const { return receiver_.lock(); }
    void setReceiver(std::weak_ptr<AdMediationBannerReceiver> receiver) { receiver_ = std::move(receiver); }

    // ---- loading ----
    virtual bool isReady() const = 0;
    virtual void loadAd() = 0;

protected:
    AdMediationBannerView() = default;

private:
    std::weak_ptr<UIViewController> rootViewController_;
    std::optional<std::string> placement_;
    bool smartSizing_ = false;
    std::weak_ptr<AdMediationBannerReceiver> receiver_;
};

class AdMediationClient {
public:
    virtual ~AdMediationClient() = default;

    // ---- set-up ----
    // Whether initialize() has run for (at least) these types.
    virtual bool isInitialized(int types) const = 0;
    virtual void setTesting(bool testing) = 0;
    virtual void setLogLevel(int level) = 0;
    // Switches the client's own loading (one ad kept ready) on or off for the types.
    virtual void setAutocache(bool enabled, int types) = 0;
    // The app key identifies the application to the client; callers never print it.
    virtual void initialize(const std::string& appKey, int types, bool consentGranted) = 0;
    // The player's consent changed. Without it the client loads, caches and shows nothing.
    virtual void updateConsent(bool granted) = 0;
    virtual void setInterstitialReceiver(std::weak_ptr<AdMediationInterstitialReceiver> receiver) = 0;
    virtual void setRewardedVideoReceiver(std::weak_ptr<AdMediationRewardedVideoReceiver> receiver) = 0;

    // ---- full-screen ads ----
    // An ad of the show style (interstitial 1, rewarded video 16) is loaded.
    virtual bool isReadyForShow(int style) const = 0;
    virtual bool canShow(int type, const std::string& placement) const = 0;
    // Presents an ad of the type over the root controller; answers whether it did.
    virtual bool show(int type, const std::string& placement, const std::shared_ptr<UIViewController>& root) = 0;
    // Starts loading an ad of the type.
    virtual void cache(int type) = 0;

    // ---- banners ----
    virtual std::shared_ptr<AdMediationBannerView> makeBannerView(CGSize size) = 0;
};

} // namespace platform
