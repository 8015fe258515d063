#pragma once

#include "platform/graphics/CGFloat.hpp"

#include <limits>
#include <random>

// The random draws of the dataset tool, over a random source the caller owns, so that one
// seeded source gives the same drawing on every machine with this standard library.
class Dice {
public:
    explicit Dice(std::mt19937& random)
        : random_(random)
    {
    }

    // Uniform in [low, high).
    platform::CGFloat uniform(platform::CGFloat low, platform::CGFloat high)
    {
        using platform::CGFloat;
        return low + (high - low) * std::generate_canonical<CGFloat, std::numeric_limits<CGFloat>::digits>(random_);
    }
    bool chance(double probability) { return uniform(0, 1) < probability; }
    // Standard normal.
    platform::CGFloat normal() { return normal_(random_); }

private:
    std::mt19937& random_;
    std::normal_distribution<platform::CGFloat> normal_ {0, 1};
};
