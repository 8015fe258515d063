#pragma once

// Arithmetic on edge insets, and sizes and rectangles reduced by insets. Plain CGFloat
// arithmetic: nothing is clamped, so results may be negative. Pure, any thread.

#include "platform/graphics/CGRect.hpp"
#include "platform/graphics/CGSize.hpp"
#include "platform/graphics/UIEdgeInsets.hpp"

// The same value on all four sides.
[[nodiscard]] constexpr platform::UIEdgeInsets edgeInsets(platform::CGFloat all) { return { all, all, all, all }; }

// left + right.
[[nodiscard]] constexpr platform::CGFloat horizontal(const platform::UIEdgeInsets& insets) { return insets.left + insets.right; }

// top + bottom.
[[nodiscard]] constexpr platform::CGFloat vertical(const platform::UIEdgeInsets& insets) { return insets.top + insets.bottom; }

// The side-by-side sum.
[[nodiscard]] constexpr platform::UIEdgeInsets adding(const platform::UIEdgeInsets& insets, const platform::UIEdgeInsets& other)
{
    return { insets.top + other.top, insets.left + other.left, insets.bottom + other.bottom, insets.right + other.right };
}

// Every side multiplied by the factor.
[[nodiscard]] constexpr platform::UIEdgeInsets scaled(const platform::UIEdgeInsets& insets, platform::CGFloat factor)
{
    return { insets.top * factor, insets.left * factor, insets.bottom * factor, insets.right * factor };
}

// Left and right exchanged; top and bottom unchanged.
[[nodiscard]] constexpr platform::UIEdgeInsets mirrored(const platform::UIEdgeInsets& insets)
{
    return { insets.top, insets.right, insets.bottom, insets.left };
}

// width - (left + right), height - (top + bottom).
[[nodiscard]] constexpr platform::CGSize reduced(const platform::CGSize& size, const platform::UIEdgeInsets& insets)
{
    return { size.width - horizontal(insets), size.height - vertical(insets) };
}

// The rectangle moved in by the top and left insets and shrunk by both pairs; the origin
// and size are taken as they stand (a rectangle is not standardised first).
[[nodiscard]] constexpr platform::CGRect reduced(const platform::CGRect& rect, const platform::UIEdgeInsets& insets)
{
    return platform::CGRect::fromXYWH(rect.origin.x + insets.left, rect.origin.y + insets.top,
        rect.size.width - horizontal(insets), rect.size.height - vertical(insets));
}
