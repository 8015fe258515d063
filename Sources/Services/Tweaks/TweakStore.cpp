#include "Sources/Services/Tweaks/TweakStore.hpp"

#include <algorithm>

TweakStore::TweakStore(std::string name, std::vector<Tweak> tweaks, bool enabled)
    : name_(std::move(name))
    , tweaks_(std::move(tweaks))
    , enabled_(enabled)
{
}

TweakStore::Key TweakStore::keyOf(const Tweak& tweak)
{
    return { std::string(tweak.collection), std::string(tweak.group), std::string(tweak.name) };
}

bool TweakStore::value(const Tweak& tweak) const
{
    if (!enabled_)
        return tweak.defaultValue;
    const auto found = values_.find(keyOf(tweak));
    return found == values_.end() ? tweak.defaultValue : found->second;
}

void TweakStore::set(const Tweak& tweak, bool value)
{
    if (std::find(tweaks_.begin(), tweaks_.end(), tweak) != tweaks_.end())
        values_[keyOf(tweak)] = value;
}
