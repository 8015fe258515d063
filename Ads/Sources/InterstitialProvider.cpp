#include "Ads/Sources/InterstitialProvider.hpp"

#include "Ads/Sources/AdsLog.hpp"
#include "Ads/Sources/AdsMediator.hpp"
#include "Ads/Sources/AdsTimer.hpp"

#include <utility>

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
    : timer_(AdsTimer::create())
    , config_(std::move(config))
    , mediator_(std::move(mediator))
{
}

void InterstitialProvider::log(std::string_view line) const { adsLog(*config_, line); }

bool InterstitialProvider::canShow()
{
    if (!isEnabled_)
        return false;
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
    if (isEnabled_ && state_ == State::unknown())
        mediator_->cacheInterstitialAd(placement.name);
}

bool InterstitialProvider::show(const InterstitialPlacement& placement, const std::shared_ptr<platform::UIViewController>& from,
    Completion completion)
{
    if (!canShow() || !placement.isEnabled)
        return false;
    finish(Result::cancelled);
    completion_ = std::move(completion);
    runRequestCycle(placement, from);
    return true;
}

void InterstitialProvider::startCooldown() { timer_->startCooldown(config_->cooldown()); }

void InterstitialProvider::runRequestCycle(const InterstitialPlacement& placement, const std::weak_ptr<platform::UIViewController>& from)
{
    std::weak_ptr<InterstitialProvider> weakSelf = weak_from_this();
    const std::string name = placement.name;
    if (mediator_->isInterstitialReady(name)) {
        timer_->stopLoadingTimer();
        if (!from.expired())
            present(name, from);
    } else {
        state_ = State::loading();
        loadingCompletion_ = [weakSelf, name, from](bool loaded) {
            auto self = weakSelf.lock();
            if (!self)
                return;
            if (!loaded) {
                self->timer_->stopLoadingTimer();
                auto completion = std::exchange(self->completion_, nullptr);
                if (completion)
                    completion(Result::failedToLoad);
            } else if (!from.expired()) {
                // The loading timer runs on until the ad is presented: a present step that
                // cannot show leaves the request to end by its timeout.
                self->present(name, from);
            }
        };
        mediator_->cacheInterstitialAd(name);
    }
    timer_->startLoadingTimer(placement.allowedLoadingTime, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->finish(Result::timeout);
    });
}

void InterstitialProvider::present(const std::string& placement, const std::weak_ptr<platform::UIViewController>& from)
{
    auto controller = from.lock();
    if (!controller)
        return;
    if (canShow() && mediator_->canShowInterstitial(placement))
        mediator_->showInterstitialAd(controller, placement);
}

bool InterstitialProvider::finish(Result result)
{
    if (state_ == State::presented())
        return false;
    state_ = State::unknown();
    if (auto completion = std::exchange(completion_, nullptr))
        completion(result);
    return true;
}

void InterstitialProvider::callLoadingCompletion(bool loaded)
{
    if (auto completion = std::exchange(loadingCompletion_, nullptr))
        completion(loaded);
}

void InterstitialProvider::mediatorDidLoadInterstitial(bool precached)
{
    log(std::string("interstitial did load, is precached: ") + (precached ? "true" : "false"));
    if (state_ != State::loading())
        return;
    state_ = State::loaded(precached);
    callLoadingCompletion(true);
}

void InterstitialProvider::mediatorDidFailToLoadInterstitial()
{
    log("interstitial failed to load");
    if (state_ != State::loading())
        return;
    state_ = State::unknown();
    callLoadingCompletion(false);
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
    startCooldown();
    if (auto completion = std::exchange(completion_, nullptr))
        completion(Result::watched);
}

void InterstitialProvider::mediatorDidClickInterstitial() { log("interstitial tapped"); }
