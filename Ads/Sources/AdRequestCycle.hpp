#pragma once

// The request cycle that the interstitial and the rewarded-video providers share: they
// load and present in the same way and differ only in their present and timeout steps.
// For a placement named N with an allowed loading time T, over a view controller V (held
// weakly, as is the provider, for the rest of the cycle):
//   - when the backend has an ad ready for N: stop the loading timer and run the present
//     step now (if V still exists);
//   - otherwise: the state becomes `loading`, the loading completion waits for the load
//     events, and the backend is asked to load;
//   - either way, the loading timer then starts with T; when it fires the provider's
//     timeout step runs.
// The loading completion stops the loading timer (on success only when the provider does
// not keep it running until its ad is presented), ends the request with `failedToLoad`
// when the load failed, and otherwise runs the present step (if V still exists).
//
// The provider grants this class access to its state_, timer_ and request_, and to its
// isAdReady, cacheAd, present and loadingTimedOut steps; `keepsLoadingTimerAfterLoad` says
// how it treats the timer after a load.

#include "Ads/Sources/AdsLog.hpp"
#include "Ads/Sources/AdsTimer.hpp"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace platform {
class UIViewController;
}
class AdsMediator;

// What both full-screen providers hold besides their state and pending request: the
// switch, the timers, the service's configuration and mediator.
class AdProviderBase {
public:
    bool isEnabled() const { return isEnabled_; }
    void setEnabled(bool enabled) { isEnabled_ = enabled; }
    const std::shared_ptr<AdsTimer>& timer() const { return timer_; }

protected:
    AdProviderBase(std::shared_ptr<AdsConfig> config, std::shared_ptr<AdsMediator> mediator)
        : timer_(AdsTimer::create())
        , config_(std::move(config))
        , mediator_(std::move(mediator))
    {
    }
    // A log line, while the configuration's logging flag is on.
    void log(std::string_view line) const { adsLog(*config_, line); }

    bool isEnabled_ = false;
    std::shared_ptr<AdsTimer> timer_;
    std::shared_ptr<AdsConfig> config_;
    std::shared_ptr<AdsMediator> mediator_;
};

// The completions of a provider's pending request. Each is cleared before it is called,
// so that it may start a new request.
template <class Result>
struct PendingAdRequest {
    std::function<void(bool loaded)> loadingCompletion;
    std::function<void(Result)> completion;

    void complete(Result result)
    {
        if (auto pending = std::exchange(completion, nullptr))
            pending(result);
    }
    void finishLoading(bool loaded)
    {
        if (auto pending = std::exchange(loadingCompletion, nullptr))
            pending(loaded);
    }
};

template <class Provider>
class AdRequestCycle {
public:
    static void run(Provider& provider, const std::string& name, double allowedLoadingTime,
        const std::weak_ptr<platform::UIViewController>& from)
    {
        std::weak_ptr<Provider> weakProvider = provider.weak_from_this();
        if (provider.isAdReady(name)) {
            provider.timer_->stopLoadingTimer();
            if (!from.expired())
                provider.present(name, from);
        } else {
            provider.state_ = Provider::State::loading();
            provider.request_.loadingCompletion = [weakProvider, name, from](bool loaded) {
                auto self = weakProvider.lock();
                if (!self)
                    return;
                if (!loaded || !Provider::keepsLoadingTimerAfterLoad)
                    self->timer_->stopLoadingTimer();
                if (!loaded)
                    self->request_.complete(Provider::Result::failedToLoad);
                else if (!from.expired())
                    self->present(name, from);
            };
            provider.cacheAd(name);
        }
        provider.timer_->startLoadingTimer(allowedLoadingTime, [weakProvider] {
            if (auto self = weakProvider.lock())
                self->loadingTimedOut();
        });
    }
};
