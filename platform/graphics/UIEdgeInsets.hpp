#pragma once

#include "platform/graphics/CGFloat.hpp"

namespace platform {

// Distances kept free inside a rectangle's four edges, in the order the platform names
// them: top, left, bottom, right. Positive values move the edges inwards.
struct UIEdgeInsets {
    CGFloat top = 0;
    CGFloat left = 0;
    CGFloat bottom = 0;
    CGFloat right = 0;

    static constexpr UIEdgeInsets zero() { return {}; }

    friend constexpr bool operator==(const UIEdgeInsets&, const UIEdgeInsets&) = default;
};

} // namespace platform
