#pragma once

// The fonts of the screens. Main thread, like all text.

#include "platform/graphics/UIFont.hpp"

#include <source_location>

// The game's font for the player's language at the size and weight (AppFontRule).
[[nodiscard]] platform::UIFont appFont(platform::CGFloat size,
    platform::UIFontWeight weight = platform::UIFontWeight::regular(),
    std::source_location location = std::source_location::current());

// The font in a rounded face at the same size where one is installed (the first face of
// a family whose name ends in "Rounded"); otherwise the font itself.
[[nodiscard]] platform::UIFont rounded(const platform::UIFont& font);
