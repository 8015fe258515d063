#pragma once

#include "platform/graphics/CGFloat.hpp"

namespace platform {

// A width and a height in points. May be negative; helpers that need a positive size
// say so.
struct CGSize {
    CGFloat width = 0;
    CGFloat height = 0;

    static constexpr CGSize zero() { return {}; }

    friend constexpr bool operator==(const CGSize&, const CGSize&) = default;
};

} // namespace platform
