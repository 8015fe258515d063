/*
 * Turns the outcome of a rewarded video into a retry-or-cancel alert: a switch picks the message
 * and Alert::alert assembles the rest around the handler. The longer overload depends only on its
 * arguments for the reachability; the shorter one reads the current status from AppWorld and
 * forwards to it.
 */
#include "Sources/Common/Extensions/Alert+Factory.hpp"

#include "Alert/Alert.hpp"
#include "Sources/Generated/Strings.hpp"
#include "Sources/Services/AppWorld/AppWorld.hpp"
#include "UtilsCore/Sources/SoftAssertion.hpp"

#include <optional>
#include <string>

std::shared_ptr<platform::UIAlertController> rewardedVideoFailure(RewardedVideoProvider::Result result,
    std::function<void(bool retry)> handler, ReachabilityStatus reachability)
{
    using Result = RewardedVideoProvider::Result;
    std::optional<std::string> message;
    // There is no default label, so a compiler that checks switches over enumerations can point
    // out a newly added result.
    switch (result) {
    case Result::closed:
        message = Strings::General::rewardedVideoClosed();
        break;
    // These four share one choice: a timeout while unreachable gives the noInternet text, and a
    // timeout with any other status gives rewardedVideoNoFill.
    case Result::cancelled:
    case Result::timeout:
    case Result::failedToLoad:
    case Result::failedToPresent:
        message = reachability == ReachabilityStatus::unreachable ? Strings::General::noInternet()
                                                                  : Strings::General::rewardedVideoNoFill();
        break;
    case Result::watched:
        softAssertionFailure("invalid result");
        break;
    }
    return Alert::alert(Strings::General::oops(), std::move(message), Strings::General::retry(), Strings::General::cancel(),
        std::move(handler));
}

std::shared_ptr<platform::UIAlertController> rewardedVideoFailure(RewardedVideoProvider::Result result,
    std::function<void(bool retry)> handler)
{
    return rewardedVideoFailure(result, std::move(handler), AppWorld::shared().reachability->status());
}
