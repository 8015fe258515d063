/*
 * Translates between the providers' interface and the ad-mediation client. Requests go directly to
 * the client, with the ad type given as a bit; interstitial and rewarded-video events return
 * through the receiver methods, which wrap each one in a closure and post it to the main queue for
 * the matching delegate. Banner events do not pass through here but through the decorator made for
 * each banner view. Consent is remembered, so that a choice made before initialisation is still
 * handed over with it.
 */
#include "Ads/Sources/AppodealMediator.hpp"

#include "Ads/Sources/AdsConfig.hpp"
#include "Ads/Sources/AppodealBannerViewDecorator.hpp"
#include "platform/foundation/DeviceProfile.hpp"
#include "platform/runloop/DispatchQueue.hpp"

using platform::AdMediationType;

std::shared_ptr<AppodealMediator> AppodealMediator::create(std::string apiKey, std::shared_ptr<platform::AdMediationClient> client)
{
    return std::shared_ptr<AppodealMediator>(new AppodealMediator(std::move(apiKey), std::move(client)));
}

AppodealMediator::AppodealMediator(std::string apiKey, std::shared_ptr<platform::AdMediationClient> client)
    : apiKey_(std::move(apiKey))
    , client_(std::move(client))
{
}

bool AppodealMediator::initialize(const AdsConfig& config)
{
    // Asked before anything is set, so a repeated call leaves the client's settings and receivers
    // as they are.
    if (client_->isInitialized(bits(config.adTypes())))
        return false;
    client_->setTesting(config.isTestingEnabled());
    client_->setLogLevel(config.isLoggingEnabled() ? platform::AdMediationLogLevel::verbose : platform::AdMediationLogLevel::quiet);
    // Autocaching is turned off for all configured types and then on for the chosen ones, so the
    // order matters. With banner, interstitial and rewarded video configured and only banner
    // chosen, banner alone ends up on; swapping the two calls would leave all three off.
    client_->setAutocache(false, bits(config.adTypes()));
    client_->setAutocache(true, bits(config.autocacheTypes()));
    // The consent is false until updateConsent has been called with true.
    client_->initialize(apiKey_, bits(config.adTypes()), consentGranted_);
    // shared_from_this needs an owning shared_ptr, which create() guarantees.
    client_->setInterstitialReceiver(std::static_pointer_cast<platform::AdMediationInterstitialReceiver>(shared_from_this()));
    client_->setRewardedVideoReceiver(std::static_pointer_cast<platform::AdMediationRewardedVideoReceiver>(shared_from_this()));
    return true;
}

void AppodealMediator::updateConsent(bool granted)
{
    // Stored for a later initialize, and also passed on at once for a client that is already
    // running.
    consentGranted_ = granted;
    client_->updateConsent(granted);
}

platform::CGSize AppodealMediator::bannerSize() const
{
    // Every idiom other than phone gets the larger size.
    if (platform::DeviceProfile::current().idiom == platform::UserInterfaceIdiom::phone)
        return { 320, 50 };
    return { 728, 90 };
}

std::shared_ptr<BannerView> AppodealMediator::makeBannerView(const std::shared_ptr<platform::UIViewController>& rootViewController,
    const std::optional<std::string>& placement)
{
    auto bannerView = client_->makeBannerView(bannerSize());
    // Checked before the view is configured or wrapped; the caller receives null and must handle
    // it.
    if (!bannerView)
        return nullptr;
    bannerView->setUsesSmartSizing(true);
    auto decorator = AppodealBannerViewDecorator::create(bannerView);
    // Set on the inner view directly; the decorator reads both properties from there, so it
    // reports the same values.
    bannerView->setRootViewController(rootViewController);
    bannerView->setPlacement(placement);
    return decorator;
}

// ---- requests ----

bool AppodealMediator::isInterstitialReady(const std::string&) { return client_->isReadyForShow(AdMediationType::interstitial); }

// Unlike the ready check and the cache request, which ignore the placement and work per ad type,
// this answer depends on the placement.
bool AppodealMediator::canShowInterstitial(const std::string& placement) { return client_->canShow(AdMediationType::interstitial, placement); }

void AppodealMediator::showInterstitialAd(const std::shared_ptr<platform::UIViewController>& from, const std::string& placement)
{
    show(AdMediationType::interstitial, from, placement);
}

void AppodealMediator::cacheInterstitialAd(const std::string&) { client_->cache(AdMediationType::interstitial); }

// Readiness is per ad type: a loaded video counts as ready for whichever placement is asked about.
bool AppodealMediator::isRewardedVideoReady(const std::string&) { return client_->isReadyForShow(AdMediationType::rewardedVideo); }

bool AppodealMediator::canShowRewardedVideo(const std::string& placement) { return client_->canShow(AdMediationType::rewardedVideo, placement); }

void AppodealMediator::showRewardedVideoAd(const std::shared_ptr<platform::UIViewController>& from, const std::string& placement)
{
    show(AdMediationType::rewardedVideo, from, placement);
}

void AppodealMediator::cacheRewardedVideoAd(const std::string&) { client_->cache(AdMediationType::rewardedVideo); }

// Shared by both full-screen types. The client's permission is asked again right before showing;
// if it refuses, nothing is shown and no event is raised here, so callers should not take the
// return as proof of a presentation.
void AppodealMediator::show(int type, const std::shared_ptr<platform::UIViewController>& from, const std::string& placement)
{
    if (client_->canShow(type, placement))
        client_->show(type, placement, from);
}

// ---- events ----

void AppodealMediator::deliverInterstitial(std::function<void(AdsMediatorInterstitialDelegate&)> event)
{
    // Always posted, even from the main thread, so a delegate is not called from inside its own
    // request to the client. The closure owns the event because it runs after this method has
    // returned, and the weak reference keeps a queued event from prolonging the mediator's life.
    platform::DispatchQueue::main().async([weakSelf = weak_from_this(), event = std::move(event)] {
        if (auto self = weakSelf.lock())
            if (auto delegate = self->interstitialDelegate_.lock())
                event(*delegate);
    });
}

void AppodealMediator::deliverRewardedVideo(std::function<void(AdsMediatorRewardedVideoDelegate&)> event)
{
    // Same path as for interstitials, but with the rewarded-video delegate, so the two providers
    // do not see each other's events.
    platform::DispatchQueue::main().async([weakSelf = weak_from_this(), event = std::move(event)] {
        if (auto self = weakSelf.lock())
            if (auto delegate = self->rewardedVideoDelegate_.lock())
                event(*delegate);
    });
}

void AppodealMediator::interstitialDidLoad(bool precached)
{
    // Captured by value, since the parameter is gone by the time the closure runs.
    deliverInterstitial([precached](auto& delegate) { delegate.mediatorDidLoadInterstitial(precached); });
}

void AppodealMediator::interstitialDidFailToLoad()
{
    deliverInterstitial([](auto& delegate) { delegate.mediatorDidFailToLoadInterstitial(); });
}

void AppodealMediator::interstitialWillPresent()
{
    deliverInterstitial([](auto& delegate) { delegate.mediatorWillPresentInterstitial(); });
}

void AppodealMediator::interstitialDidDismiss()
{
    deliverInterstitial([](auto& delegate) { delegate.mediatorDidDismissInterstitial(); });
}

void AppodealMediator::interstitialDidClick()
{
    deliverInterstitial([](auto& delegate) { delegate.mediatorDidClickInterstitial(); });
}

void AppodealMediator::rewardedVideoDidLoad(bool /*precached*/)
{
    deliverRewardedVideo([](auto& delegate) { delegate.mediatorDidLoadRewardedVideo(); });
}

void AppodealMediator::rewardedVideoDidFailToLoad()
{
    deliverRewardedVideo([](auto& delegate) { delegate.mediatorDidFailToLoadRewardedVideo(); });
}

void AppodealMediator::rewardedVideoDidFailToPresent(const platform::Error& /*error*/)
{
    // The error stops here: the delegate learns that presenting failed, but not why.
    deliverRewardedVideo([](auto& delegate) { delegate.mediatorDidFailToPresentRewardedVideo(); });
}

void AppodealMediator::rewardedVideoDidPresent()
{
    deliverRewardedVideo([](auto& delegate) { delegate.mediatorDidPresentRewardedVideo(); });
}

void AppodealMediator::rewardedVideoWillDismiss(bool /*fullyWatched*/)
{
    // The watched flag is not passed on. A delegate must rely on the separate finish event to know
    // that a reward was earned, not on the dismissal.
    deliverRewardedVideo([](auto& delegate) { delegate.mediatorWillDismissRewardedVideo(); });
}

void AppodealMediator::rewardedVideoDidFinish(double /*rewardAmount*/, const std::string& /*rewardName*/)
{
    // Amount and name of the reward are dropped, so the delegate has to decide itself what to
    // grant.
    deliverRewardedVideo([](auto& delegate) { delegate.mediatorDidFinishRewardedVideo(); });
}

void AppodealMediator::rewardedVideoDidClick()
{
    deliverRewardedVideo([](auto& delegate) { delegate.mediatorDidClickRewardedVideo(); });
}
