#pragma once

#include "platform/graphics/NSParagraphStyle.hpp"
#include "platform/graphics/UIColor.hpp"
#include "platform/graphics/UIFont.hpp"

#include <optional>

namespace platform {

enum class NSUnderlineStyle { single, thick, double_ };

// The attributes of a stretch of attributed text (the platform's attribute dictionary,
// with the keys the game uses). An absent attribute takes the platform's default when the
// text is drawn: the system font at 12 points, black, the default paragraph style, no kern,
// no underline.
struct TextAttributes {
    std::optional<UIFont> font;
    std::optional<UIColor> foregroundColor;
    std::optional<NSParagraphStyle> paragraphStyle;
    std::optional<CGFloat> kern; // extra space after each character, in points
    std::optional<NSUnderlineStyle> underlineStyle;

    // These attributes with every attribute that `other` has set replacing this one's.
    [[nodiscard]] TextAttributes merging(const TextAttributes& other) const
    {
        TextAttributes merged = *this;
        if (other.font)
            merged.font = other.font;
        if (other.foregroundColor)
            merged.foregroundColor = other.foregroundColor;
        if (other.paragraphStyle)
            merged.paragraphStyle = other.paragraphStyle;
        if (other.kern)
            merged.kern = other.kern;
        if (other.underlineStyle)
            merged.underlineStyle = other.underlineStyle;
        return merged;
    }

    friend bool operator==(const TextAttributes&, const TextAttributes&) = default;
};

} // namespace platform
