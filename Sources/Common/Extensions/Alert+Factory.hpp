#pragma once

// The game's own system alerts, beside the factories of Alert. Each builds the alert and
// presents nothing. Main thread.

#include "Ads/Sources/RewardedVideoProvider.hpp"
#include "Sources/Services/Reachability/ReachabilityStatus.hpp"
#include "platform/ui/controllers/UIAlertController.hpp"

#include <functional>
#include <memory>

// The question after a rewarded video that earned nothing: "Oops!" with a message by the
// result (a video closed before its end, else no internet when `reachability` says so
// now, else no video available), "Cancel" then "Retry" (preferred). The handler hears
// true after "Retry", false after "Cancel", once the alert has gone. `watched` earns its
// reward and never asks: it is reported as "invalid result" and gets no message.
std::shared_ptr<platform::UIAlertController> rewardedVideoFailure(RewardedVideoProvider::Result result,
    std::function<void(bool retry)> handler, ReachabilityStatus reachability);
// The same with the service container's reachability at this moment.
std::shared_ptr<platform::UIAlertController> rewardedVideoFailure(RewardedVideoProvider::Result result,
    std::function<void(bool retry)> handler);
