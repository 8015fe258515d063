#include "Sources/Services/Tweaks/Tweaks.hpp"

#include "UtilsCore/Sources/Environment.hpp"

bool Tweak::operator()() const { return Tweaks::store().value(*this); }

const std::vector<Tweak>& Tweaks::allTweaks()
{
    static const std::vector<Tweak> tweaks { askToRate, skipRewardedVideo, skipInterstitial, adsTesting, adsVerbose,
        openAnyLevel, showGrid, showPencil };
    return tweaks;
}

bool Tweaks::isEnabled()
{
    static const bool enabled = Environment::isDebug() && !Environment::isRunningTests();
    return enabled;
}

TweakStore& Tweaks::store()
{
    static TweakStore store("Tweaks", allTweaks(), isEnabled());
    return store;
}
