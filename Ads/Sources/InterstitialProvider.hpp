#pragma once

// Shows full-screen interstitials at placements: at once when the backend has one loaded,
// otherwise after loading one within the placement's allowed time. Interstitials are kept
// apart by the cooldown of its timer and stopped after `maxInterstitials()` cooldowns
// until the counts are reset (on entering the background, by AdsService).
//
// A request that show() takes ends in exactly one call of its completion; a refused one
// answers false and never calls it. Once an ad has loaded, the request's loading timer runs
// on until the ad is presented, so a present step that cannot show (cooldown, cap, the
// backend's refusal, the presenting screen gone) still ends the request, with `timeout`.
//
// Built and owned by AdsService; the mediator's interstitial delegate. Held in shared_ptr:
// the request's closures and timers hold it, and the presenting controller, weakly. Main
// thread.

#include "Ads/Sources/AdRequestCycle.hpp"
#include "Ads/Sources/AdsMediatorInterstitialDelegate.hpp"
#include "Ads/Sources/InterstitialPlacement.hpp"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {
class UIViewController;
}
class AdsConfig;

class InterstitialProvider : public AdProviderBase, public AdsMediatorInterstitialDelegate, public std::enable_shared_from_this<InterstitialProvider> {
public:
    // Where the provider's ad is: `loaded` carries the backend's pre-cached flag.
    struct State {
        enum class Case { loaded, unknown, loading, presented };
        Case kind = Case::unknown;
        bool precached = false;

        static constexpr State loaded(bool precached) { return { Case::loaded, precached }; }
        static constexpr State unknown() { return { Case::unknown, false }; }
        static constexpr State loading() { return { Case::loading, false }; }
        static constexpr State presented() { return { Case::presented, false }; }
        friend constexpr bool operator==(const State&, const State&) = default;
    };

    enum class Result { failedToLoad, cancelled, timeout, watched };
    // The case's name: "failedToLoad", "cancelled", "timeout", "watched".
    static std::string_view rawValue(Result result);

    using Completion = std::function<void(Result)>;

    // ---- creation ----
    static std::shared_ptr<InterstitialProvider> create(std::shared_ptr<AdsConfig> config, std::shared_ptr<AdsMediator> mediator);

    // ---- state ----
    const State& state() const { return state_; }

    // ---- requests ----
    // Whether a new interstitial may be shown now; logs why not (except when disabled).
    bool canShow();
    // Asks the backend to load when the provider is enabled and idle.
    void preload(const InterstitialPlacement& placement);
    // Shows an interstitial for the placement over `from`. True when the request was taken.
    bool show(const InterstitialPlacement& placement, const std::shared_ptr<platform::UIViewController>& from, Completion completion);
    // Starts the cooldown with the configured length (a running one goes on unchanged).
    void startCooldown();

    // ---- mediator events ----
    void mediatorDidLoadInterstitial(bool precached) override;
    void mediatorDidFailToLoadInterstitial() override;
    void mediatorWillPresentInterstitial() override;
    void mediatorDidDismissInterstitial() override;
    void mediatorDidClickInterstitial() override;

private:
    friend class AdRequestCycle<InterstitialProvider>;
    // A loaded ad's request ends by its loading timer unless the ad is presented.
    static constexpr bool keepsLoadingTimerAfterLoad = true;

    InterstitialProvider(std::shared_ptr<AdsConfig> config, std::shared_ptr<AdsMediator> mediator);

    bool isAdReady(const std::string& placement);
    void cacheAd(const std::string& placement);
    void present(const std::string& placement, const std::weak_ptr<platform::UIViewController>& from);
    void loadingTimedOut() { finish(Result::timeout); }
    // Ends the pending request with the result unless an ad is on screen; true when it did.
    bool finish(Result result);

    PendingAdRequest<Result> request_;
    State state_;
};
