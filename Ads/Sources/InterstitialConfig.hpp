#pragma once

// How interstitials are spaced: after a cooldown has started none is shown until it has
// run out, and after `maxInterstitials()` cooldowns between two backgroundings none at all.
// Read at the moment of use.
class InterstitialConfig {
public:
    virtual ~InterstitialConfig() = default;
    // Seconds.
    virtual double cooldown() const = 0;
    virtual int maxInterstitials() const = 0;
};
