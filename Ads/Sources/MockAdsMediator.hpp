#pragma once

// A mediator without a backend: every answer is yes and every request succeeds at once,
// calling its delegates synchronously inside the request, on the caller's thread. A
// rewarded video's finish event comes after its dismissal, so a rewarded video ends
// `closed`; an interstitial ends `watched`. Makes no banner views; ignores consent.

#include "Ads/Sources/AdsMediator.hpp"

class MockAdsMediator : public AdsMediator {
public:
    std::shared_ptr<AdsMediatorRewardedVideoDelegate> rewardedVideoDelegate() const override { return rewardedVideoDelegate_.lock(); }
    void setRewardedVideoDelegate(std::weak_ptr<AdsMediatorRewardedVideoDelegate> delegate) override { rewardedVideoDelegate_ = std::move(delegate); }
    std::shared_ptr<AdsMediatorInterstitialDelegate> interstitialDelegate() const override { return interstitialDelegate_.lock(); }
    void setInterstitialDelegate(std::weak_ptr<AdsMediatorInterstitialDelegate> delegate) override { interstitialDelegate_ = std::move(delegate); }

    platform::CGSize bannerSize() const override { return { 320, 50 }; }
    bool initialize(const AdsConfig&) override { return true; }
    void updateConsent(bool) override { }

    bool isRewardedVideoReady(const std::string&) override { return true; }
    bool canShowRewardedVideo(const std::string&) override { return true; }
    void showRewardedVideoAd(const std::shared_ptr<platform::UIViewController>& from, const std::string& placement) override;
    void cacheRewardedVideoAd(const std::string& placement) override;

    bool isInterstitialReady(const std::string&) override { return true; }
    bool canShowInterstitial(const std::string&) override { return true; }
    void showInterstitialAd(const std::shared_ptr<platform::UIViewController>& from, const std::string& placement) override;
    void cacheInterstitialAd(const std::string& placement) override;

    std::shared_ptr<BannerView> makeBannerView(const std::shared_ptr<platform::UIViewController>&, const std::optional<std::string>&) override
    {
        return nullptr;
    }

private:
    std::weak_ptr<AdsMediatorRewardedVideoDelegate> rewardedVideoDelegate_;
    std::weak_ptr<AdsMediatorInterstitialDelegate> interstitialDelegate_;
};
