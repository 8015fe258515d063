#pragma once

#include "platform/graphics/CGFloat.hpp"

namespace platform {

// A position in a two-dimensional coordinate space. Which space (view points, bitmap
// pixels with row 0 at the top, path units) is up to the user; say so where it matters.
struct CGPoint {
    CGFloat x = 0;
    CGFloat y = 0;

    static constexpr CGPoint zero() { return {}; }

    friend constexpr bool operator==(const CGPoint&, const CGPoint&) = default;
};

} // namespace platform
