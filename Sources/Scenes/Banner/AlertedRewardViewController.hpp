#pragma once

#include "Ads/Sources/RewardedVideoPlacement.hpp"
#include "Ads/Sources/RewardedVideoProvider.hpp"
#include "Sources/Common/Controller/BaseViewController.hpp"
#include "Sources/Common/View/LoadingView.hpp"
#include "Sources/Services/Ads/AdsService+Analytics.hpp"
#include "Sources/Services/Reachability/ReachabilityStatus.hpp"

#include <functional>
#include <memory>

class AdsService;

// The transparent screen through which every rewarded video is offered: it covers the
// screen that offers the video with the loading overlay, preloads the placement when its
// view loads, asks for the video (showRewardedVideo(), which its presenter calls once the
// presentation has finished) and reports `rewarded` or `closed`. A video that earned
// nothing, or could not be shown at all (an ad already on screen, or the ads service
// refusing the request), leads to a failure alert whose "Retry" asks again and whose
// "Cancel" gives up. The screen dismisses itself, unanimated, and the completion runs
// exactly once, after that dismissal. Presented over the current context; main thread.
class AlertedRewardViewController : public BaseViewController {
public:
    enum class Result { closed, rewarded };
    using Completion = std::function<void(Result)>;

    // What the screen uses of the application, each reached when called.
    struct Services {
        std::function<std::shared_ptr<AdsService>()> ads;
        // The wrapper's sound, analytics and reachability.
        AdsGateServices gate;
        // The network's status now, for the alert's message.
        std::function<ReachabilityStatus()> reachability;
        // The debug tweak that grants the reward without a video.
        std::function<bool()> skipsRewardedVideo;

        // The service container's ads, sounds, analytics and reachability, and the tweak.
        static Services live();
    };

    // --- creation
    static std::shared_ptr<AlertedRewardViewController> create(Completion completion, std::shared_ptr<LoadingView> loadingView,
        RewardedVideoPlacement placement, Services services = Services::live());

    // --- state
    const Completion& completion() const { return completion_; }
    void setCompletion(Completion completion) { completion_ = std::move(completion); }
    const RewardedVideoPlacement& placement() const { return placement_; }
    const std::shared_ptr<LoadingView>& loadingView() const { return loadingView_; }
    // Whether the screen has ended (its completion has run or is about to).
    bool hasFinished() const { return hasFinished_; }

    // --- events
    // Asks for the video (or, with the skip tweak on, ends at once with `rewarded`); also
    // the failure alert's "Retry".
    void showRewardedVideo();

protected:
    friend class platform::UIViewController;
    AlertedRewardViewController(Completion completion, std::shared_ptr<LoadingView> loadingView, RewardedVideoPlacement placement,
        Services services);

    // Preloads the placement, clears the background and lays the overlay over the view.
    void viewDidLoad() override;

private:
    void videoDidEnd(RewardedVideoProvider::Result result);
    void presentFailure(RewardedVideoProvider::Result result);
    void alertDidEnd(bool retry);
    // Dismisses this screen unanimated, then runs the completion with the result; once.
    void finish(Result result);

    Completion completion_;
    RewardedVideoPlacement placement_;
    std::shared_ptr<LoadingView> loadingView_;
    Services services_;
    bool hasFinished_ = false;
};
