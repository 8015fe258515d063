#pragma once

// The game's own additions to the ads service, in one place: the gate that every
// interstitial request of the game goes through, the wrapper around every rewarded video
// (sound down to nothing while it plays, back up before the caller hears the result, then
// the interstitial cooldown), and an analytics event for the outcome of each. A request
// that the gate or a provider drops produces no event, except a refused rewarded video:
// its caller hears `failedToPresent`, so that no screen waits for ever in silence.
// Main thread.

#include "Ads/Sources/InterstitialPlacement.hpp"
#include "Ads/Sources/InterstitialProvider.hpp"
#include "Ads/Sources/RewardedVideoPlacement.hpp"
#include "Ads/Sources/RewardedVideoProvider.hpp"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace platform {
class UIViewController;
}
class AdsService;
class SoundService;

// What the wrappers use of the application's services, each reached when called.
struct AdsGateServices {
    // Sends a plain analytics event with its parameters.
    std::function<void(const std::string& name, const std::map<std::string, std::string>& parameters)> send;
    // Whether the network can be reached now.
    std::function<bool()> isReachable;
    // The sound service whose volume a video turns down.
    std::function<std::shared_ptr<SoundService>()> sounds;

    // The service container's analytics, reachability and sound service.
    static AdsGateServices live();
};

// The "Result" texts of the two events; a failed load reads as "No Internet" when the
// network cannot be reached at the moment of the report, else as "No Fill".
std::string interstitialResultText(InterstitialProvider::Result result, bool isReachable);
std::string rewardedVideoResultText(RewardedVideoProvider::Result result, bool isReachable);

// Requests an interstitial for the placement over `from` unless the "skip interstitial"
// tweak is on or an interstitial or a rewarded video is on screen. Its outcome preloads the
// placement again and sends "Interstitial".
void showInterstitialIfAllowed(const std::shared_ptr<AdsService>& ads, const InterstitialPlacement& placement,
    const std::shared_ptr<platform::UIViewController>& from, const AdsGateServices& services);

// The service container's ads: the placement's interstitial as above, over the top-most
// controller presented on the ads service's screen. Nothing happens before the root scene
// has given the ads service that screen.
void showInterstitialOverTopScreen(const InterstitialPlacement& placement);

// Shows a rewarded video with the sound at 0. On its result: volume back to 1, the
// caller's completion, the interstitial cooldown, then "Rewarded Video". A request the
// provider refuses puts the volume back as it was and ends with `failedToPresent` (no
// cooldown: nothing was shown).
void showRewardedVideo(const std::shared_ptr<AdsService>& ads, const RewardedVideoPlacement& placement,
    const std::shared_ptr<platform::UIViewController>& from, std::function<void(RewardedVideoProvider::Result)> completion,
    const AdsGateServices& services);
