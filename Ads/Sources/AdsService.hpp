#pragma once

// The ads module's one object: owner of the interstitial, rewarded-video and banner
// providers, which share its configuration and mediator. Built disabled and not started;
// the consent handling enables it and then starts it once, which initialises the backend
// and makes the providers its delegates. Every backgrounding of the application resets
// the interstitial cooldown and its cap. Lives as long as the process; held in shared_ptr
// (the application's wrappers hold it weakly). Main thread.

#include "platform/foundation/Cancellable.hpp"

#include <memory>
#include <vector>

namespace platform {
class UIViewController;
}
class AdsConfig;
class AdsMediator;
class BannerProvider;
class InterstitialProvider;
class RewardedVideoProvider;

class AdsService {
public:
    // ---- creation ----
    static std::shared_ptr<AdsService> create(std::shared_ptr<AdsConfig> config, std::shared_ptr<AdsMediator> mediator);
    ~AdsService();
    AdsService(const AdsService&) = delete;
    AdsService& operator=(const AdsService&) = delete;

    // ---- providers ----
    const std::shared_ptr<RewardedVideoProvider>& rewardedVideo() const { return rewardedVideo_; }
    const std::shared_ptr<InterstitialProvider>& interstitial() const { return interstitial_; }
    BannerProvider& banner() const { return *banner_; }
    const std::shared_ptr<AdsConfig>& config() const { return config_; }
    const std::shared_ptr<AdsMediator>& mediator() const { return mediator_; }

    // ---- presenting ----
    // The controller the callers present interstitials from (through its top-most
    // presented controller); the root scene sets itself. A plain controller at first.
    const std::shared_ptr<platform::UIViewController>& sourceViewController() const { return sourceViewController_; }
    void setSourceViewController(std::shared_ptr<platform::UIViewController> controller);

    // ---- switch ----
    bool isEnabled() const { return isEnabled_; }
    // Copied to the interstitial, rewarded-video and banner providers, in that order;
    // nothing else changes in them.
    void setEnabled(bool enabled);

    // ---- life cycle ----
    // Initialises the backend with the config, makes the providers its delegates and
    // starts listening for the application entering the background.
    void start();
    // Ends a running interstitial cooldown and resets the cap's count.
    void appDidEnterBackground();

private:
    AdsService(std::shared_ptr<AdsConfig> config, std::shared_ptr<AdsMediator> mediator);

    std::shared_ptr<RewardedVideoProvider> rewardedVideo_;
    std::shared_ptr<InterstitialProvider> interstitial_;
    std::unique_ptr<BannerProvider> banner_;
    std::shared_ptr<platform::UIViewController> sourceViewController_;
    bool isEnabled_ = false;
    std::shared_ptr<AdsConfig> config_;
    std::shared_ptr<AdsMediator> mediator_;
    std::vector<platform::Cancellable> backgroundObservations_;
};
