#pragma once

#include "platform/graphics/CGPath.hpp"
#include "platform/graphics/NSAttributedString.hpp"

namespace platform {

class CGContext;

// A frame: attributed text laid out in the bounding box of a path, ready to draw.
class CTFrame {
public:
    // Draws the lines that fit the frame, from the frame's top (the edge at the top of the
    // bitmap) down.
    void draw(CGContext& context) const;
    const CGRect& bounds() const { return bounds_; }
    const NSAttributedString& text() const { return text_; }

private:
    friend class CTFramesetter;
    CTFrame(NSAttributedString text, CGRect bounds);

    NSAttributedString text_;
    CGRect bounds_;
};

// Lays out attributed text in frames, the way the platform's text framework does: ask for
// the size a range needs, then make a frame for it and draw it. A range of length 0 means
// "to the end of the text". A plain value.
class CTFramesetter {
public:
    explicit CTFramesetter(NSAttributedString text);

    // The size the range needs within the constraints' width (lines wrap there when it is
    // finite); the height of the lines that fit the constraints' height. `fitRange`, when
    // given, receives the range laid out.
    CGSize suggestFrameSize(NSRange range, CGSize constraints, NSRange* fitRange = nullptr) const;
    // The range laid out in the bounding box of the path (only rectangles are used as such).
    CTFrame createFrame(NSRange range, const CGPath& path) const;

private:
    NSAttributedString resolved(NSRange range) const;

    NSAttributedString text_;
};

} // namespace platform
