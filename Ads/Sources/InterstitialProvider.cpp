/*
 * Carries an interstitial request from acceptance to its result. show() checks canShow(), ends an
 * older request and hands the new one to AdRequestCycle, which as a friend can reach the private
 * isAdReady(), cacheAd() and present(). Mediator events then move the state on and settle the
 * request. The will-present event makes the state presented; while that lasts finish() ends
 * nothing, and the dismissal event frees the provider again.
 */
#include "Ads/Sources/InterstitialProvider.hpp"

#include "Ads/Sources/AdsMediator.hpp"
#include "Ads/Sources/AdsTimer.hpp"


std::string_view InterstitialProvider::rawValue(Result result)
{
    switch (result) {
    case Result::failedToLoad:
        return "failedToLoad";
    case Result::cancelled:
        return "cancelled";
    case Result::timeout:
        return "timeout";
    case Result::watched:
        return "watched";
    }
    return "";
}

std::shared_ptr<InterstitialProvider> InterstitialProvider::create(std::shared_ptr<AdsConfig> config, std::shared_ptr<AdsMediator> mediator)
{
    return std::shared_ptr<InterstitialProvider>(new InterstitialProvider(std::move(config), std::move(mediator)));
}

InterstitialProvider::InterstitialProvider(std::shared_ptr<AdsConfig> config, std::shared_ptr<AdsMediator> mediator)
    : AdProviderBase(std::move(config), std::move(mediator))
{
}

bool InterstitialProvider::canShow()
{
    if (!isEnabled_)
        return false;
    // With a maximum of 3, counts 0 to 2 pass and a count of 3 is refused.
    if (timer_->cooldowns() >= config_->maxInterstitials()) {
        log("max interstitials count reached");
        return false;
    }
    if (timer_->onCooldown()) {
        log("interstitial is on cooldown");
        return false;
    }
    if (state_ == State::presented()) {
        log("interstitial is already presented");
        return false;
    }
    return true;
}

void InterstitialProvider::preload(const InterstitialPlacement& placement)
{
    // Preloading leaves the state unknown, so its load event is only logged, unless a request has
    // started loading by then.
    if (isEnabled_ && state_ == State::unknown())
        mediator_->cacheInterstitialAd(placement.name);
}

bool InterstitialProvider::show(const InterstitialPlacement& placement, const std::shared_ptr<platform::UIViewController>& from,
    Completion completion)
{
    if (!canShow() || !placement.isEnabled)
        return false;
    // The older completion has to hear its result before the next line replaces it. canShow() has
    // ruled out a presented ad, so finish() does not refuse here.
    finish(Result::cancelled);
    request_.completion = std::move(completion);
    AdRequestCycle<InterstitialProvider>::run(*this, placement.name, placement.allowedLoadingTime, from);
    return true;
}

void InterstitialProvider::startCooldown() { timer_->startCooldown(config_->cooldown()); }

bool InterstitialProvider::isAdReady(const std::string& placement) { return mediator_->isInterstitialReady(placement); }

void InterstitialProvider::cacheAd(const std::string& placement) { mediator_->cacheInterstitialAd(placement); }

void InterstitialProvider::present(const std::string& placement, const std::weak_ptr<platform::UIViewController>& from)
{
    auto controller = from.lock();
    if (!controller)
        return;
    // Checked again because a cooldown may have started, or the provider been disabled, while the
    // ad was loading.
    if (canShow() && mediator_->canShowInterstitial(placement))
        mediator_->showInterstitialAd(controller, placement);
}

bool InterstitialProvider::finish(Result result)
{
    if (state_ == State::presented())
        return false;
    state_ = State::unknown();
    request_.complete(result);
    return true;
}

void InterstitialProvider::mediatorDidLoadInterstitial(bool precached)
{
    log(std::string("interstitial did load, is precached: ") + (precached ? "true" : "false"));
    if (state_ != State::loading())
        return;
    state_ = State::loaded(precached);
    request_.finishLoading(true);
}

void InterstitialProvider::mediatorDidFailToLoadInterstitial()
{
    log("interstitial failed to load");
    if (state_ != State::loading())
        return;
    state_ = State::unknown();
    request_.finishLoading(false);
}

void InterstitialProvider::mediatorWillPresentInterstitial()
{
    log("interstitial will present");
    state_ = State::presented();
    timer_->stopLoadingTimer();
}

void InterstitialProvider::mediatorDidDismissInterstitial()
{
    log("interstitial dismissed");
    state_ = State::unknown();
    // The cooldown starts before the completion runs, so a completion that calls show() straight
    // away already meets it.
    startCooldown();
    request_.complete(Result::watched);
}

void InterstitialProvider::mediatorDidClickInterstitial() { log("interstitial tapped"); }
