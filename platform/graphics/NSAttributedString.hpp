#pragma once

#include "platform/graphics/CGRect.hpp"
#include "platform/graphics/TextAttributes.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class CGContext;

// A stretch of text in UTF-16 code units, as the platform counts text.
struct NSRange {
    std::size_t location = 0;
    std::size_t length = 0;

    std::size_t end() const { return location + length; }
    friend bool operator==(const NSRange&, const NSRange&) = default;
};

// Options of measuring and drawing attributed text.
struct NSStringDrawingOptions {
    static constexpr std::uint32_t usesLineFragmentOrigin = 1 << 0; // lay out lines within the width
    static constexpr std::uint32_t truncatesLastVisibleLine = 1 << 5; // ellipsis on the last line that fits
};

// Text with attributes: UTF-8 text and runs of attributes that cover it without gaps,
// positions and lengths counted in UTF-16 code units as on the platform. Equal neighbouring
// runs are merged. A plain value; the platform's mutable variant is the same type with its
// setters.
class NSAttributedString {
public:
    struct Run {
        NSRange range;
        TextAttributes attributes;
        friend bool operator==(const Run&, const Run&) = default;
    };

    // --- creation
    NSAttributedString() = default;
    explicit NSAttributedString(std::string text, TextAttributes attributes = {});

    // --- reading
    const std::string& string() const { return text_; }
    std::size_t length() const { return length_; }
    bool isEmpty() const { return length_ == 0; }
    const std::vector<Run>& runs() const { return runs_; }
    // The attributes at a position, and the run they hold over; empty attributes (and an
    // empty range at the end) past the text.
    TextAttributes attributes(std::size_t location, NSRange* effectiveRange = nullptr) const;
    // The text of a range; a range reaching past the end is cut at the end.
    std::string substring(NSRange range) const;
    [[nodiscard]] NSAttributedString attributedSubstring(NSRange range) const;

    // --- changing (the mutable variant)
    void setAttributes(const TextAttributes& attributes, NSRange range);
    void addAttributes(const TextAttributes& attributes, NSRange range);
    void append(const NSAttributedString& other);

    // --- measuring and drawing (UIKit string drawing, top-left in the given size)
    // The size the text needs, laid out within size.width (when the options include
    // usesLineFragmentOrigin and the width is finite; otherwise on one line per
    // paragraph), at origin (0, 0). The height is not limited by size.height.
    CGRect boundingRect(CGSize size, std::uint32_t options = NSStringDrawingOptions::usesLineFragmentOrigin) const;
    // Draws the text within the rectangle, starting at its top (the edge that is up on
    // screen): lines that do not fit its height are left out, and with
    // truncatesLastVisibleLine the last line that fits ends in an ellipsis when text was
    // left out.
    void draw(CGContext& context, const CGRect& rect,
        std::uint32_t options = NSStringDrawingOptions::usesLineFragmentOrigin | NSStringDrawingOptions::truncatesLastVisibleLine) const;

    // Byte offset in `string()` of a UTF-16 position (clamped to the end).
    std::size_t byteOffset(std::size_t location) const;

    friend bool operator==(const NSAttributedString&, const NSAttributedString&) = default;

private:
    void normalize();

    std::string text_;
    std::size_t length_ = 0;
    std::vector<Run> runs_;
};

} // namespace platform
