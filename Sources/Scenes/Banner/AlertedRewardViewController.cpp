/*
 * Runs one offer as a loop: showRewardedVideo() either ends in finish() at once, or leads to
 * videoDidEnd(), which sends a failure to presentFailure(), and the alert's answer comes back
 * through alertDidEnd() to ask again or give up. Whatever the path, the screen ends through
 * finish(), where hasFinished_ lets the first result win. The callbacks handed to the ads service
 * and the alert hold the screen weakly, so an answer that arrives after the screen has gone does
 * nothing.
 */
#include "Sources/Scenes/Banner/AlertedRewardViewController.hpp"

#include "Ads/Sources/AdsService.hpp"
#include "Ads/Sources/InterstitialProvider.hpp"
#include "Sources/Common/Extensions/Alert+Factory.hpp"
#include "Sources/Common/Extensions/ConstraintMaker+Steps.hpp"
#include "Sources/Services/AppWorld/AppWorld.hpp"
#include "Sources/Services/Tweaks/Tweaks.hpp"

using namespace platform;

AlertedRewardViewController::Services AlertedRewardViewController::Services::live()
{
    // The values are matched to the fields of Services by position, so their order here must
    // follow the order of declaration.
    return {
        [] { return AppWorld::shared().ads; },
        AdsGateServices::live(),
        [] { return AppWorld::shared().reachability->status(); },
        [] { return Tweaks::skipRewardedVideo(); },
    };
}

std::shared_ptr<AlertedRewardViewController> AlertedRewardViewController::create(Completion completion,
    std::shared_ptr<LoadingView> loadingView, RewardedVideoPlacement placement, Services services)
{
    return make<AlertedRewardViewController>(std::move(completion), std::move(loadingView), std::move(placement),
        std::move(services));
}

AlertedRewardViewController::AlertedRewardViewController(Completion completion, std::shared_ptr<LoadingView> loadingView,
    RewardedVideoPlacement placement, Services services)
    : completion_(std::move(completion))
    , placement_(std::move(placement))
    , loadingView_(std::move(loadingView))
    , services_(std::move(services))
{
}

void AlertedRewardViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    // Without an ads service the preload is skipped and the screen still loads; the absence shows
    // later, as a failure alert.
    if (auto ads = services_.ads())
        ads->rewardedVideo()->preload(placement_);
    setBackground(Background::clear());
    auto view = this->view();
    view->addSubview(loadingView_);
    makeConstraints(*loadingView_, [&](ConstraintMaker& make) { pinEdges(make, *view); });
}

void AlertedRewardViewController::showRewardedVideo()
{
    if (hasFinished_)
        return;
    // Asked before the ads service is fetched, so the tweak grants the reward even when there is
    // no service.
    if (services_.skipsRewardedVideo()) {
        finish(Result::rewarded);
        return;
    }
    auto ads = services_.ads();
    // A missing service counts as an ad on screen. The test for null comes first, so the two state
    // checks after it, and the request below, run only with a service in hand.
    const bool adOnScreen = !ads || ads->interstitial()->state() == InterstitialProvider::State::presented()
        || ads->rewardedVideo()->state().isPresented();
    if (adOnScreen) {
        presentFailure(RewardedVideoProvider::Result::failedToPresent);
        return;
    }
    std::weak_ptr<AlertedRewardViewController> weak = std::static_pointer_cast<AlertedRewardViewController>(sharedFromThis());
    // A request the ads service refuses ends here at once with `failedToPresent`.
    ::showRewardedVideo(ads, placement_, sharedFromThis(), [weak](RewardedVideoProvider::Result result) {
        if (auto self = weak.lock())
            self->videoDidEnd(result);
    }, services_.gate);
}

void AlertedRewardViewController::videoDidEnd(RewardedVideoProvider::Result result)
{
    // Only `watched` earns the reward; any other result goes to the alert, which may start another
    // round.
    if (result == RewardedVideoProvider::Result::watched)
        finish(Result::rewarded);
    else
        presentFailure(result);
}

void AlertedRewardViewController::presentFailure(RewardedVideoProvider::Result result)
{
    std::weak_ptr<AlertedRewardViewController> weak = std::static_pointer_cast<AlertedRewardViewController>(sharedFromThis());
    auto alert = rewardedVideoFailure(result, [weak](bool retry) {
        if (auto self = weak.lock())
            self->alertDidEnd(retry);
    }, services_.reachability());
    present(alert, true);
    // An alert the platform refuses (this screen already presenting something) would leave
    // the overlay up with nobody to answer: give up instead.
    if (!alert->presentationController())
        finish(Result::closed);
}

void AlertedRewardViewController::alertDidEnd(bool retry)
{
    if (retry)
        showRewardedVideo();
    else
        finish(Result::closed);
}

void AlertedRewardViewController::finish(Result result)
{
    if (hasFinished_)
        return;
    // Set before the dismissal starts, so a second call made while the screen is leaving returns
    // above and cannot run the completion again.
    hasFinished_ = true;
    // The dismissal may release the last outside owner of the screen; this strong reference keeps
    // completion_ alive until `done` has run.
    auto protector = std::static_pointer_cast<AlertedRewardViewController>(sharedFromThis());
    auto done = [protector, result] {
        if (protector->completion_)
            protector->completion_(result);
    };
    // Dismissed through its presenter, so that nothing this screen may still present (the
    // video's own screen while it leaves) is taken for this screen.
    if (auto presenter = presentingViewController())
        presenter->dismiss(false, std::move(done));
    else
        dismiss(false, std::move(done));
}
