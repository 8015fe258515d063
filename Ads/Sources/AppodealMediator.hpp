#pragma once

// The live mediator: turns each request of the providers into calls of the ad-mediation
// client and brings the client's interstitial and rewarded-video events to the main
// queue, where the delegate is read at delivery (held weakly; an event finding none is
// dropped). The client is an outside component of another vendor; on the desktop the local
// client (platform/system/ads/LocalAdClient) stands in for it, behind the same seam.
//
// The app key identifies the application to the client; it is handed to the client only,
// never printed. The player's consent reaches the client at initialisation and at every
// change after. Held in shared_ptr (the client holds it weakly as its receiver). Main
// thread; the client's events may come from any thread.

#include "Ads/Sources/AdsMediator.hpp"
#include "platform/system/ads/AdMediationClient.hpp"

#include <functional>
#include <memory>
#include <string>

class AppodealMediator : public AdsMediator,
                         public platform::AdMediationInterstitialReceiver,
                         public platform::AdMediationRewardedVideoReceiver,
                         public std::enable_shared_from_this<AppodealMediator> {
public:
    // ---- creation ----
    static std::shared_ptr<AppodealMediator> create(std::string apiKey, std::shared_ptr<platform::AdMediationClient> client);

    // ---- AdsMediator ----
    bool initialize(const AdsConfig& config) override;
    void updateConsent(bool granted) override;
    platform::CGSize bannerSize() const override;
    std::shared_ptr<BannerView> makeBannerView(const std::shared_ptr<platform::UIViewController>& rootViewController,
        const std::optional<std::string>& placement) override;

    std::shared_ptr<AdsMediatorInterstitialDelegate> interstitialDelegate() const override { return interstitialDelegate_.lock(); }
    void setInterstitialDelegate(std::weak_ptr<AdsMediatorInterstitialDelegate> delegate) override { interstitialDelegate_ = std::move(delegate); }
    bool isInterstitialReady(const std::string& placement) override;
    bool canShowInterstitial(const std::string& placement) override;
    void showInterstitialAd(const std::shared_ptr<platform::UIViewController>& from, const std::string& placement) override;
    void cacheInterstitialAd(const std::string& placement) override;

    std::shared_ptr<AdsMediatorRewardedVideoDelegate> rewardedVideoDelegate() const override { return rewardedVideoDelegate_.lock(); }
    void setRewardedVideoDelegate(std::weak_ptr<AdsMediatorRewardedVideoDelegate> delegate) override { rewardedVideoDelegate_ = std::move(delegate); }
    bool isRewardedVideoReady(const std::string& placement) override;
    bool canShowRewardedVideo(const std::string& placement) override;
    void showRewardedVideoAd(const std::shared_ptr<platform::UIViewController>& from, const std::string& placement) override;
    void cacheRewardedVideoAd(const std::string& placement) override;

    // ---- client events (any thread) ----
    void interstitialDidLoad(bool precached) override;
    void interstitialDidFailToLoad() override;
    void interstitialWillPresent() override;
    void interstitialDidDismiss() override;
    void interstitialDidClick() override;
    void rewardedVideoDidLoad(bool precached) override;
    void rewardedVideoDidFailToLoad() override;
    void rewardedVideoDidFailToPresent(const platform::Error& error) override;
    void rewardedVideoDidPresent() override;
    void rewardedVideoWillDismiss(bool fullyWatched) override;
    void rewardedVideoDidFinish(double rewardAmount, const std::string& rewardName) override;
    void rewardedVideoDidClick() override;

private:
    AppodealMediator(std::string apiKey, std::shared_ptr<platform::AdMediationClient> client);

    void show(int type, const std::shared_ptr<platform::UIViewController>& from, const std::string& placement);
    void deliverInterstitial(std::function<void(AdsMediatorInterstitialDelegate&)> event);
    void deliverRewardedVideo(std::function<void(AdsMediatorRewardedVideoDelegate&)> event);

    std::weak_ptr<AdsMediatorInterstitialDelegate> interstitialDelegate_;
    std::weak_ptr<AdsMediatorRewardedVideoDelegate> rewardedVideoDelegate_;
    std::string apiKey_;
    std::shared_ptr<platform::AdMediationClient> client_;
    bool consentGranted_ = false;
};
