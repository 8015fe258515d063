#pragma once

#include "Sources/Services/Tweaks/Tweaks.hpp"

// Turns the tweak store on for the test's length, as in a development build; every value
// set is forgotten at the end.
struct ScopedTweakStore {
    ScopedTweakStore() { Tweaks::store().setEnabledForTesting(true); }
    ~ScopedTweakStore()
    {
        Tweaks::store().reset();
        Tweaks::store().setEnabledForTesting(false);
    }
    ScopedTweakStore(const ScopedTweakStore&) = delete;
    ScopedTweakStore& operator=(const ScopedTweakStore&) = delete;
};
