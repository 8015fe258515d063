#pragma once

// One debug tweak: a Boolean switch named by collection, group and name, with the value
// it has in every build that is not a development build. Calling it reads its current
// value from the tweaks' store (Tweaks::store()).

#include <string_view>

struct Tweak {
    std::string_view collection;
    std::string_view group;
    std::string_view name;
    bool defaultValue = false;

    // The value set for it while the store is enabled, its default otherwise.
    bool operator()() const;

    friend bool operator==(const Tweak&, const Tweak&) = default;
};
