#pragma once

// A named store of debug values for a fixed list of tweaks. While enabled it answers the
// value set for a tweak, or the tweak's default when none was set; while disabled it
// answers every tweak's default, whatever was set. Main thread.

#include "Sources/Services/Tweaks/Tweak.hpp"

#include <map>
#include <string>
#include <tuple>
#include <vector>

class TweakStore {
public:
    TweakStore(std::string name, std::vector<Tweak> tweaks, bool enabled);

    const std::string& name() const { return name_; }
    const std::vector<Tweak>& tweaks() const { return tweaks_; }
    bool isEnabled() const { return enabled_; }

    bool value(const Tweak& tweak) const;
    // Sets a tweak of the store's list (others are ignored). Kept also while disabled,
    // but only answered while enabled.
    void set(const Tweak& tweak, bool value);
    // Forgets every value set: each tweak answers its default again.
    void reset() { values_.clear(); }

    // Whether the store is enabled is fixed for the process in the game; tests of the
    // readers switch it for their own length.
    void setEnabledForTesting(bool enabled) { enabled_ = enabled; }

private:
    using Key = std::tuple<std::string, std::string, std::string>;
    static Key keyOf(const Tweak& tweak);

    std::string name_;
    std::vector<Tweak> tweaks_;
    bool enabled_;
    std::map<Key, bool> values_;
};
