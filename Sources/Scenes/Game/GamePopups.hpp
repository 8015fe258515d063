#pragma once

// The popups of a level: skip, no hints, hint; and the one offer of hints for a rewarded
// video, used by the no-hints popup, the win popup and the hint store.
//
// Each present function builds a new card and presents it, animated, on `from`, and
// answers whether the platform took the presentation: a refused one (`from` already
// presenting, or not on screen) shows nothing, returns false, and its completion never
// runs, so a caller pays for a popup only when it answers true. Main thread.

#include "Ads/Sources/RewardedVideoPlacement.hpp"
#include "Sources/Common/Model/Riddle/Riddle.hpp"

#include <functional>
#include <memory>
#include <string>

namespace platform {
class UIViewController;
}

// Asks whether to spend two hints on skipping the level. The completion hears true after
// the skip button, false after the close button, once the card has gone.
bool presentSkipPopup(const std::shared_ptr<platform::UIViewController>& from, std::function<void(bool skipConfirmed)> completion);

// Too few hints: the store, or a video for one hint (the card stays open behind the
// video and may be used again). The completion runs at most once, after the card has
// gone: true when the store was chosen, false when the card was closed.
bool presentNoHintsPopup(const std::shared_ptr<platform::UIViewController>& from, std::function<void(bool openStore)> completion);

// Shows the answer; "OK" dismisses it. There is no close button and no result.
bool presentHintPopup(const Riddle::Answer& answer, const std::shared_ptr<platform::UIViewController>& from);

// Offers `count` hints for a rewarded video of the placement, over `from`, unanimated. A
// `rewarded` ending plays the "earned" sound and adds the hints to the stored count; a
// `closed` one changes nothing.
void presentRewardedHints(int count, const RewardedVideoPlacement& placement, const std::shared_ptr<platform::UIViewController>& from);

// The text of the hint popup: the number's digits, or the doodle's display name with each
// word capitalised.
std::string hintText(const Riddle::Answer& answer);
