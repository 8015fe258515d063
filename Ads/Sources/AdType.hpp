#pragma once

#include "platform/system/ads/AdMediationClient.hpp"

#include <vector>

// A kind of ad. Each has a bit in the ad-mediation client's numbering.
enum class AdType { banner, interstitial, rewardedVideo };

constexpr int bit(AdType type)
{
    switch (type) {
    case AdType::banner:
        return platform::AdMediationType::banner;
    case AdType::interstitial:
        return platform::AdMediationType::interstitial;
    case AdType::rewardedVideo:
        return platform::AdMediationType::rewardedVideo;
    }
    return 0;
}

// The bitwise or of the types' bits; 0 for none.
inline int bits(const std::vector<AdType>& types)
{
    int result = 0;
    for (auto type : types)
        result |= bit(type);
    return result;
}
