#include "Sources/Services/Ads/AdsService+Analytics.hpp"

#include "Ads/Sources/AdsService.hpp"
#include "Sources/Services/AppWorld/AppWorld.hpp"
#include "Sources/Services/Sounds/SoundService.hpp"
#include "Sources/Services/Tweaks/Tweaks.hpp"
#include "UtilsCore/Sources/Extensions/UIKit/UIViewController+Extensions.hpp"

namespace {

void setVolume(const AdsGateServices& services, float volume)
{
    if (auto sounds = services.sounds()) {
        sounds->setVolume(volume);
        sounds->updatePlayers();
    }
}

void sendRewardedVideo(const AdsGateServices& services, const std::string& placement, RewardedVideoProvider::Result result)
{
    const bool reachable = result != RewardedVideoProvider::Result::failedToLoad || services.isReachable();
    services.send("Rewarded Video", { { "Placement", placement }, { "Result", rewardedVideoResultText(result, reachable) } });
}

} // namespace

AdsGateServices AdsGateServices::live()
{
    return {
        [](const std::string& name, const std::map<std::string, std::string>& parameters) {
            AppWorld::shared().analytics->send(AnalyticsEvent::plain(name, parameters));
        },
        [] { return AppWorld::shared().reachability->status() == ReachabilityStatus::reachable; },
        [] { return AppWorld::shared().sounds; },
    };
}

std::string interstitialResultText(InterstitialProvider::Result result, bool isReachable)
{
    // An interstitial's results are a part of a rewarded video's, with the same texts.
    using Result = InterstitialProvider::Result;
    using Same = RewardedVideoProvider::Result;
    switch (result) {
    case Result::watched:
        return rewardedVideoResultText(Same::watched, isReachable);
    case Result::cancelled:
        return rewardedVideoResultText(Same::cancelled, isReachable);
    case Result::timeout:
        return rewardedVideoResultText(Same::timeout, isReachable);
    case Result::failedToLoad:
        return rewardedVideoResultText(Same::failedToLoad, isReachable);
    }
    return "";
}

std::string rewardedVideoResultText(RewardedVideoProvider::Result result, bool isReachable)
{
    using Result = RewardedVideoProvider::Result;
    switch (result) {
    case Result::watched:
        return "Watched";
    case Result::closed:
        return "Closed";
    case Result::cancelled:
        return "Cancelled";
    case Result::timeout:
        return "Timeout";
    case Result::failedToLoad:
        return isReachable ? "No Fill" : "No Internet";
    case Result::failedToPresent:
        return "Failed To Present";
    }
    return "";
}

void showInterstitialIfAllowed(const std::shared_ptr<AdsService>& ads, const InterstitialPlacement& placement,
    const std::shared_ptr<platform::UIViewController>& from, const AdsGateServices& services)
{
    if (Tweaks::skipInterstitial())
        return;
    if (ads->interstitial()->state() == InterstitialProvider::State::presented())
        return;
    if (ads->rewardedVideo()->state().isPresented())
        return;
    std::weak_ptr<AdsService> weakAds = ads;
    ads->interstitial()->show(placement, from, [weakAds, placement, services](InterstitialProvider::Result result) {
        if (auto ads = weakAds.lock())
            ads->interstitial()->preload(placement);
        const bool reachable = result != InterstitialProvider::Result::failedToLoad || services.isReachable();
        services.send("Interstitial", { { "Placement", placement.name }, { "Result", interstitialResultText(result, reachable) } });
    });
}

void showInterstitialOverTopScreen(const InterstitialPlacement& placement)
{
    const auto& ads = AppWorld::shared().ads;
    if (const auto& source = ads->sourceViewController())
        showInterstitialIfAllowed(ads, placement, topPresentedViewController(*source), AdsGateServices::live());
}

void showRewardedVideo(const std::shared_ptr<AdsService>& ads, const RewardedVideoPlacement& placement,
    const std::shared_ptr<platform::UIViewController>& from, std::function<void(RewardedVideoProvider::Result)> completion,
    const AdsGateServices& services)
{
    const auto sounds = services.sounds();
    const float volumeBefore = sounds ? sounds->volume() : 1.0f;
    setVolume(services, 0);
    std::weak_ptr<AdsService> weakAds = ads;
    const std::string name = placement.name;
    const bool taken = ads->rewardedVideo()->show(placement, from,
        [weakAds, name, completion, services](RewardedVideoProvider::Result result) {
            setVolume(services, 1.0f);
            if (completion)
                completion(result);
            if (auto ads = weakAds.lock())
                ads->interstitial()->startCooldown();
            sendRewardedVideo(services, name, result);
        });
    if (taken)
        return;
    setVolume(services, volumeBefore);
    if (completion)
        completion(RewardedVideoProvider::Result::failedToPresent);
    sendRewardedVideo(services, name, RewardedVideoProvider::Result::failedToPresent);
}
