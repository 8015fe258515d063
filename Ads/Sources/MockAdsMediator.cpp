/*
 * Plays a whole ad through inside one call, sending the delegate its events in a fixed order.
 */
#include "Ads/Sources/MockAdsMediator.hpp"

void MockAdsMediator::showRewardedVideoAd(const std::shared_ptr<platform::UIViewController>&, const std::string&)
{
    // The delegate is fetched anew for each event, since it is held weakly and an earlier event
    // may release it.
    if (auto delegate = rewardedVideoDelegate())
        delegate->mediatorDidPresentRewardedVideo();
    if (auto delegate = rewardedVideoDelegate())
        delegate->mediatorWillDismissRewardedVideo();
    if (auto delegate = rewardedVideoDelegate())
        delegate->mediatorDidFinishRewardedVideo();
}

void MockAdsMediator::cacheRewardedVideoAd(const std::string&)
{
    if (auto delegate = rewardedVideoDelegate())
        delegate->mediatorDidLoadRewardedVideo();
}

void MockAdsMediator::showInterstitialAd(const std::shared_ptr<platform::UIViewController>&, const std::string&)
{
    if (auto delegate = interstitialDelegate())
        delegate->mediatorWillPresentInterstitial();
    if (auto delegate = interstitialDelegate())
        delegate->mediatorDidDismissInterstitial();
}

void MockAdsMediator::cacheInterstitialAd(const std::string&)
{
    // The event is ignored unless the provider entered its loading state before making this call.
    if (auto delegate = interstitialDelegate())
        delegate->mediatorDidLoadInterstitial(false);
}
