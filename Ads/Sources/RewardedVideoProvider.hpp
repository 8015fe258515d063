#pragma once

// Shows rewarded videos at placements: at once when the backend has one loaded, otherwise
// after loading one within the placement's allowed time. A video is presented only while
// the application is active and the backend can show it, and earns its reward only when
// its finish event comes before its will-dismiss event.
//
// A request that show() takes ends in exactly one call of its completion; a refused one
// (provider disabled, or a video already on screen) answers false and never calls it.
//
// Built and owned by AdsService; the mediator's rewarded-video delegate. Held in
// shared_ptr: the request's closures and timer hold it, and the presenting controller,
// weakly. Main thread.

#include "Ads/Sources/AdRequestCycle.hpp"
#include "Ads/Sources/AdsMediatorRewardedVideoDelegate.hpp"
#include "Ads/Sources/RewardedVideoPlacement.hpp"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {
class UIViewController;
}
class AdsConfig;

class RewardedVideoProvider : public AdProviderBase, public AdsMediatorRewardedVideoDelegate, public std::enable_shared_from_this<RewardedVideoProvider> {
public:
    // Where the provider's video is: `presented` carries whether it has been watched far
    // enough for its reward.
    struct State {
        enum class Case { presented, unknown, loading, loaded };
        Case kind = Case::unknown;
        bool isWatched = false;

        static constexpr State presented(bool isWatched) { return { Case::presented, isWatched }; }
        static constexpr State unknown() { return { Case::unknown, false }; }
        static constexpr State loading() { return { Case::loading, false }; }
        static constexpr State loaded() { return { Case::loaded, false }; }
        bool isPresented() const { return kind == Case::presented; }
        friend constexpr bool operator==(const State&, const State&) = default;
    };

    enum class Result { watched, closed, cancelled, timeout, failedToLoad, failedToPresent };
    // The case's name: "watched", "closed", "cancelled", "timeout", "failedToLoad",
    // "failedToPresent".
    static std::string_view rawValue(Result result);

    using Completion = std::function<void(Result)>;

    // ---- creation ----
    static std::shared_ptr<RewardedVideoProvider> create(std::shared_ptr<AdsConfig> config, std::shared_ptr<AdsMediator> mediator);

    // ---- state ----
    const State& state() const { return state_; }

    // ---- requests ----
    // Asks the backend to load when the provider is enabled and idle.
    void preload(const RewardedVideoPlacement& placement);
    // Shows a rewarded video for the placement over `from`. True when the request was
    // taken; a request while a video is on screen is refused, so that the pending
    // completion of that video is still heard.
    bool show(const RewardedVideoPlacement& placement, const std::shared_ptr<platform::UIViewController>& from, Completion completion);
    // Ends the pending request with `cancelled` unless a video is on screen; true when it did.
    bool cancel();

    // ---- mediator events ----
    void mediatorDidLoadRewardedVideo() override;
    void mediatorDidFailToLoadRewardedVideo() override;
    void mediatorWillDismissRewardedVideo() override;
    void mediatorDidFinishRewardedVideo() override;
    void mediatorDidFailToPresentRewardedVideo() override;
    void mediatorDidPresentRewardedVideo() override;
    void mediatorDidClickRewardedVideo() override;

private:
    friend class AdRequestCycle<RewardedVideoProvider>;
    static constexpr bool keepsLoadingTimerAfterLoad = false;

    RewardedVideoProvider(std::shared_ptr<AdsConfig> config, std::shared_ptr<AdsMediator> mediator);

    bool isAdReady(const std::string& placement);
    void cacheAd(const std::string& placement);
    void present(const std::string& placement, const std::weak_ptr<platform::UIViewController>& from);
    void loadingTimedOut() { finish(Result::timeout); }
    // Ends the pending request with the result unless a video is on screen; true when it did.
    bool finish(Result result);
    // Ends the video on screen, if any, with the result.
    void endPresented(Result result);

    PendingAdRequest<Result> request_;
    State state_;
};
