#pragma once

// Shortcuts for the system font of a point size at one weight. Pure, any thread.

#include "platform/graphics/UIFont.hpp"

[[nodiscard]] inline platform::UIFont system(platform::CGFloat size, platform::UIFontWeight weight)
{
    return platform::UIFont::systemFont(size, weight);
}
[[nodiscard]] inline platform::UIFont thin(platform::CGFloat size) { return system(size, platform::UIFontWeight::thin()); }
[[nodiscard]] inline platform::UIFont light(platform::CGFloat size) { return system(size, platform::UIFontWeight::light()); }
[[nodiscard]] inline platform::UIFont regular(platform::CGFloat size) { return system(size, platform::UIFontWeight::regular()); }
[[nodiscard]] inline platform::UIFont medium(platform::CGFloat size) { return system(size, platform::UIFontWeight::medium()); }
[[nodiscard]] inline platform::UIFont semibold(platform::CGFloat size) { return system(size, platform::UIFontWeight::semibold()); }
[[nodiscard]] inline platform::UIFont bold(platform::CGFloat size) { return system(size, platform::UIFontWeight::bold()); }
[[nodiscard]] inline platform::UIFont heavy(platform::CGFloat size) { return system(size, platform::UIFontWeight::heavy()); }
