#pragma once

#include <string>

// The place in the game that asks for an interstitial: its name goes to the backend and
// to analytics; the provider may spend `allowedLoadingTime` seconds loading; a disabled
// placement is refused.
struct InterstitialPlacement {
    std::string name;
    double allowedLoadingTime = 0;
    bool isEnabled = true;

    friend bool operator==(const InterstitialPlacement&, const InterstitialPlacement&) = default;
};
