#pragma once

// What follows a finished level (solved, skipped or left), once the gallery is back on
// screen or the next level is: at levels 5 and 25 a store-review request (while the "ask
// to rate" tweak is on) and nothing else; at levels 8 and 20 nothing; at every other level
// from the remote start index on (inclusive, levels counted from 1) a request for the
// "level_finished" interstitial, enabled or not as the remote settings say. Both are
// requests only: nothing waits for or reads an outcome. Main thread.

#include "Ads/Sources/InterstitialPlacement.hpp"

#include <cstdint>
#include <functional>

// What the rule reads and asks for, each reached when called.
struct LevelFinishedServices {
    // The "ask to rate" tweak.
    std::function<bool()> askToRate;
    // The remote settings "ads_start_index" and "interstitial_on_level_finish".
    std::function<std::int64_t()> adsStartIndex;
    std::function<bool()> interstitialOnLevelFinish;
    // Asks the platform for a store review.
    std::function<void()> requestReview;
    // Requests the interstitial through the ads gate from the top-most controller over
    // the ads' source controller (nothing while there is none).
    std::function<void(const InterstitialPlacement& placement)> showInterstitial;

    // The tweaks, the service container's remote settings and ads, and the platform.
    static LevelFinishedServices live();
};

// The placement the rule requests: "level_finished", 5 seconds to load.
InterstitialPlacement levelFinishedPlacement(bool isEnabled);

// Runs the rule for the level number (counted from 1).
void runLevelFinishedRule(std::int64_t level, const LevelFinishedServices& services);
