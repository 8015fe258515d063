#pragma once

#include <string>

// The place in the game that asks for a rewarded video, and the seconds the provider may
// spend loading it.
struct RewardedVideoPlacement {
    std::string name;
    double allowedLoadingTime = 0;

    friend bool operator==(const RewardedVideoPlacement&, const RewardedVideoPlacement&) = default;
};
