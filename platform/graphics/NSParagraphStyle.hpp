#pragma once

#include "platform/graphics/CGFloat.hpp"

namespace platform {

enum class NSTextAlignment { left, center, right, justified, natural };

// How lines end: the wrapping modes break within the width (a word too long for a line is
// broken between characters); the truncating modes keep each paragraph on one line and put
// an ellipsis at the head, the middle or the tail when it is too wide; clipping keeps one
// line and cuts it at the width.
enum class NSLineBreakMode { byWordWrapping, byCharWrapping, byClipping, byTruncatingHead, byTruncatingTail, byTruncatingMiddle };

// The paragraph settings of a text. A plain value; natural alignment is left for the
// left-to-right languages the game ships.
struct NSParagraphStyle {
    NSTextAlignment alignment = NSTextAlignment::natural;
    CGFloat lineSpacing = 0; // extra space between lines, in points
    NSLineBreakMode lineBreakMode = NSLineBreakMode::byWordWrapping;

    friend bool operator==(const NSParagraphStyle&, const NSParagraphStyle&) = default;
};

} // namespace platform
