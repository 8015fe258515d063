/*
 * Wires the ads module together. Construction makes the providers over one shared mediator, so
 * they can be switched on or off before the backend is initialised; starting then initialises it
 * and routes its events to the two full-screen providers. Each start adds another background
 * observation.
 */
#include "Ads/Sources/AdsService.hpp"

#include "Ads/Sources/AdsConfig.hpp"
#include "Ads/Sources/AdsMediator.hpp"
#include "Ads/Sources/AdsTimer.hpp"
#include "Ads/Sources/BannerProvider.hpp"
#include "Ads/Sources/InterstitialProvider.hpp"
#include "Ads/Sources/RewardedVideoProvider.hpp"
#include "platform/foundation/NotificationCenter.hpp"
#include "platform/ui/app/UIApplication.hpp"
#include "platform/ui/controllers/UIViewController.hpp"

std::shared_ptr<AdsService> AdsService::create(std::shared_ptr<AdsConfig> config, std::shared_ptr<AdsMediator> mediator)
{
    return std::shared_ptr<AdsService>(new AdsService(std::move(config), std::move(mediator)));
}

AdsService::AdsService(std::shared_ptr<AdsConfig> config, std::shared_ptr<AdsMediator> mediator)
    : sourceViewController_(platform::UIViewController::create())
    , config_(std::move(config))
    , mediator_(std::move(mediator))
{
    // Made in the body, not the initialiser list: the provider members are declared before config_
    // and mediator_, which would still be empty at that point.
    interstitial_ = InterstitialProvider::create(config_, mediator_);
    rewardedVideo_ = RewardedVideoProvider::create(config_, mediator_);
    banner_ = std::make_unique<BannerProvider>(mediator_);
}

AdsService::~AdsService() = default;

void AdsService::setSourceViewController(std::shared_ptr<platform::UIViewController> controller)
{
    sourceViewController_ = std::move(controller);
}

void AdsService::setEnabled(bool enabled)
{
    isEnabled_ = enabled;
    interstitial_->setEnabled(enabled);
    rewardedVideo_->setEnabled(enabled);
    banner_->setEnabled(enabled);
}

void AdsService::start()
{
    // The result is ignored on purpose of order alone: the delegates are set even when the backend
    // was initialised already.
    mediator_->initialize(*config_);
    mediator_->setInterstitialDelegate(interstitial_);
    mediator_->setRewardedVideoDelegate(rewardedVideo_);
    // The service owns the observation, which therefore ends before the service does.
    backgroundObservations_.push_back(platform::NotificationCenter::defaultCenter().addObserver(
        platform::UIApplication::didEnterBackgroundNotification, nullptr,
        [this](const platform::Notification&) { appDidEnterBackground(); }));
}

// Only the interstitial provider's timer is reset; a loading timer in progress keeps running.
void AdsService::appDidEnterBackground() { interstitial_->timer()->resetCooldowns(); }
