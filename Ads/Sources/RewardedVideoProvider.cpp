/*
 * Carries a rewarded-video request from acceptance to its result. show() cancels an older request
 * and hands the new one to AdRequestCycle, which as a friend can reach the private isAdReady(),
 * cacheAd() and present(). Two methods split the endings by state: finish() serves requests with
 * no video on screen, endPresented() those with one. The finish event ends nothing by itself; it
 * only marks the video as watched, and the will-dismiss event turns that mark into the result.
 */
#include "Ads/Sources/RewardedVideoProvider.hpp"

#include "Ads/Sources/AdsMediator.hpp"
#include "Ads/Sources/AdsTimer.hpp"
#include "platform/ui/app/UIApplication.hpp"


std::string_view RewardedVideoProvider::rawValue(Result result)
{
    switch (result) {
    case Result::watched:
        return "watched";
    case Result::closed:
        return "closed";
    case Result::cancelled:
        return "cancelled";
    case Result::timeout:
        return "timeout";
    case Result::failedToLoad:
        return "failedToLoad";
    case Result::failedToPresent:
        return "failedToPresent";
    }
    return "";
}

std::shared_ptr<RewardedVideoProvider> RewardedVideoProvider::create(std::shared_ptr<AdsConfig> config, std::shared_ptr<AdsMediator> mediator)
{
    // std::make_shared cannot reach the private constructor, hence the plain new.
    return std::shared_ptr<RewardedVideoProvider>(new RewardedVideoProvider(std::move(config), std::move(mediator)));
}

RewardedVideoProvider::RewardedVideoProvider(std::shared_ptr<AdsConfig> config, std::shared_ptr<AdsMediator> mediator)
    : AdProviderBase(std::move(config), std::move(mediator))
{
}

void RewardedVideoProvider::preload(const RewardedVideoPlacement& placement)
{
    if (isEnabled_ && state_ == State::unknown())
        mediator_->cacheRewardedVideoAd(placement.name);
}

bool RewardedVideoProvider::show(const RewardedVideoPlacement& placement, const std::shared_ptr<platform::UIViewController>& from,
    Completion completion)
{
    if (!isEnabled_ || state_.isPresented())
        return false;
    // The older completion hears `cancelled` before the next line replaces it. The check above has
    // ruled out a video on screen, so this does not refuse.
    cancel();
    request_.completion = std::move(completion);
    AdRequestCycle<RewardedVideoProvider>::run(*this, placement.name, placement.allowedLoadingTime, from);
    return true;
}

bool RewardedVideoProvider::cancel() { return finish(Result::cancelled); }

bool RewardedVideoProvider::isAdReady(const std::string& placement) { return mediator_->isRewardedVideoReady(placement); }

void RewardedVideoProvider::cacheAd(const std::string& placement) { mediator_->cacheRewardedVideoAd(placement); }

bool RewardedVideoProvider::finish(Result result)
{
    if (state_.isPresented())
        return false;
    // The state is reset before the completion runs, so that a completion may call show() again
    // and find the provider idle.
    state_ = State::unknown();
    request_.complete(result);
    return true;
}

void RewardedVideoProvider::endPresented(Result result)
{
    if (!state_.isPresented())
        return;
    state_ = State::unknown();
    request_.complete(result);
}

void RewardedVideoProvider::present(const std::string& placement, const std::weak_ptr<platform::UIViewController>& from)
{
    auto controller = from.lock();
    if (!controller)
        return;
    // The backend's own check comes last: a video it would not show sends no event at all,
    // and the request would wait on screen for ever.
    const bool active = platform::UIApplication::shared().applicationState() == platform::UIApplicationState::active;
    if (isEnabled_ && !state_.isPresented() && active && mediator_->canShowRewardedVideo(placement)) {
        // Set before the call, because a mediator may send its events inside it, as
        // MockAdsMediator does. Were the state set afterwards, endPresented() would ignore the
        // dismissal and the state would then stay presented with no video on screen.
        state_ = State::presented(false);
        mediator_->showRewardedVideoAd(controller, placement);
    } else {
        // No loading timer is kept after a load here, so a refused presentation has to end the
        // request itself.
        request_.complete(Result::failedToPresent);
    }
}

void RewardedVideoProvider::mediatorDidLoadRewardedVideo()
{
    log("rewarded video loaded");
    if (state_ != State::loading())
        return;
    state_ = State::loaded();
    request_.finishLoading(true);
}

void RewardedVideoProvider::mediatorDidFailToLoadRewardedVideo()
{
    log("rewarded video failed to load");
    if (state_ != State::loading())
        return;
    state_ = State::unknown();
    request_.finishLoading(false);
}

void RewardedVideoProvider::mediatorWillDismissRewardedVideo()
{
    log("rewarded video will dismiss");
    // The watched flag is read while the arguments are evaluated, before endPresented() resets the
    // state.
    endPresented(state_.isWatched ? Result::watched : Result::closed);
}

void RewardedVideoProvider::mediatorDidFinishRewardedVideo()
{
    log("rewarded video watched");
    // A finish event that arrives after the dismissal must not bring the presented state back, or
    // show() would refuse later requests.
    if (state_.isPresented())
        state_ = State::presented(true);
}

void RewardedVideoProvider::mediatorDidFailToPresentRewardedVideo()
{
    log("rewarded video failed to present");
    endPresented(Result::failedToPresent);
}

void RewardedVideoProvider::mediatorDidPresentRewardedVideo() { log("rewarded video presented"); }

void RewardedVideoProvider::mediatorDidClickRewardedVideo() { log("rewarded video clicked"); }
