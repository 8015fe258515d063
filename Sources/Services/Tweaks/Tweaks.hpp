#pragma once

// The game's debug tweaks: switches that change behaviour in development builds and keep
// their defaults in every other build and under tests. Each is read at the moment its
// reader needs it, by calling it: `if (Tweaks::showPencil()) ...`.
//
// The store behind them (store()) is enabled only in a development build that is not
// running tests; whether it is enabled is fixed on first use. The desktop has no shake
// gesture and no tweak editor window: in a development build the values are set through
// store().set(...).

#include "Sources/Services/Tweaks/Tweak.hpp"
#include "Sources/Services/Tweaks/TweakStore.hpp"

#include <vector>

class Tweaks {
public:
    Tweaks() = delete;

    // ---- The tweaks, in list order (all in the collection "General") ----
    static constexpr Tweak askToRate { "General", "General", "ask to rate", true };
    static constexpr Tweak skipRewardedVideo { "General", "Ads", "skip rewarded video", false };
    static constexpr Tweak skipInterstitial { "General", "Ads", "skip interstitial", false };
    static constexpr Tweak adsTesting { "General", "Ads", "testing", false };
    static constexpr Tweak adsVerbose { "General", "Ads", "verbose", false };
    static constexpr Tweak openAnyLevel { "General", "Gallery", "open any level", false };
    static constexpr Tweak showGrid { "General", "Game", "show grid", false };
    static constexpr Tweak showPencil { "General", "Game", "show pencil", true };

    static const std::vector<Tweak>& allTweaks();

    // ---- The store ----
    // A development build not running under tests; computed once.
    static bool isEnabled();
    // The store "Tweaks" over allTweaks(), enabled when isEnabled(); made once.
    static TweakStore& store();
};
