#pragma once

// Helpers for attributed text that carries one style: building it in one call, reading
// the first character's font and attributes, measuring, changing the font, and fitting the
// font to a size or to the longest word. Operations that read attributes take those of
// the first character; operations that rebuild a text give that style to all of it.
//
// An empty text has no first character: it reads as having no font and no attributes,
// so the operations return it unchanged (or 0 where a size is asked for).

#include "platform/graphics/NSAttributedString.hpp"

#include <optional>
#include <string>

// A text with a paragraph style of the alignment and line spacing, the kern, and the colour
// and font when given; no text gives the empty text.
platform::NSAttributedString makeAttributedString(const std::optional<std::string>& text,
    const std::optional<platform::UIFont>& font = std::nullopt, const std::optional<platform::UIColor>& color = std::nullopt,
    platform::NSTextAlignment alignment = platform::NSTextAlignment::natural, platform::CGFloat lineSpacing = 0,
    platform::CGFloat kern = 0);

// The font of the first character; none for an empty text or when it has none.
std::optional<platform::UIFont> font(const platform::NSAttributedString& text);

// The attributes of the first character (empty for an empty text).
platform::TextAttributes firstAttributes(const platform::NSAttributedString& text);

// The text's bounding rectangle for unlimited width and height.
platform::CGRect boundingRect(const platform::NSAttributedString& text);

// The plain text again, all of it in the first character's attributes with the font replaced.
platform::NSAttributedString withFont(const platform::NSAttributedString& text, const platform::UIFont& font);

// The text with its font scaled so that the measured text fits the size (aspect fit);
// the text itself when it has no font.
platform::NSAttributedString scaledToFit(const platform::NSAttributedString& text, platform::CGSize size);

// The largest whole point size, at most the font's own, at which the longest word fits the
// width; 0 when none does or the text has no font.
platform::CGFloat longestWordFontSize(const platform::NSAttributedString& text, platform::CGFloat width);

// The text in its font at `longestWordFontSize` (also when that is 0); the text itself
// when it has no font.
platform::NSAttributedString fittingLongestWord(const platform::NSAttributedString& text, platform::CGFloat width);
