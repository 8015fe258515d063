#pragma once

// A view that shows a text: plain text in the label's font, colour and alignment, or an
// attributed text whose own attributes win over the label's. The text is centred
// vertically in the bounds. It fits the width and `numberOfLines` (0: any number): a
// single line ends in an ellipsis (or is cut) as `lineBreakMode` says; several lines wrap
// and the last visible one is truncated. With `adjustsFontSizeToFitWidth`, text that does
// not fit is drawn smaller first, down to the minimum scale factor's fraction of its size,
// or as small as it needs (down to a twentieth) when that factor is 0: a label that asks
// to fit shows its whole text; `baselineAdjustment` says where the smaller single line sits. A line is as tall as
// the tallest font on it, a fallback font for another script included.
// Labels take no touches by default. Main thread only.

#include "platform/graphics/NSAttributedString.hpp"
#include "platform/graphics/UIFont.hpp"
#include "platform/ui/core/UIView.hpp"

#include <optional>
#include <string>

namespace platform {

// Where a single line of text that was drawn smaller than its font sits.
enum class UIBaselineAdjustment {
    alignBaselines, // on the baseline the full-size text would have
    alignCenters, // centred in the bounds
    none, // its top where the full-size text's top would be
};

class UILabel : public UIView {
public:
    // ---- creation ----
    static std::shared_ptr<UILabel> create(const CGRect& frame = CGRect::zero()) { return make<UILabel>(frame); }

    // ---- content ----
    // The text: the attributed text's characters when one is set.
    std::optional<std::string> text() const;
    void setText(std::optional<std::string> text);
    // The text with the label's own attributes filled in where the text has none.
    std::optional<NSAttributedString> attributedText() const;
    void setAttributedText(std::optional<NSAttributedString> text);

    // ---- appearance ----
    const UIFont& font() const { return font_; }
    void setFont(const UIFont& font);
    const UIColor& textColor() const { return textColor_; }
    void setTextColor(const UIColor& color);
    NSTextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(NSTextAlignment alignment);
    int numberOfLines() const { return numberOfLines_; }
    void setNumberOfLines(int lines);
    NSLineBreakMode lineBreakMode() const { return lineBreakMode_; }
    void setLineBreakMode(NSLineBreakMode mode);
    bool adjustsFontSizeToFitWidth() const { return adjustsFontSize_; }
    void setAdjustsFontSizeToFitWidth(bool adjusts);
    // 0 (the default): the text is drawn as small as it needs to fit, down to a twentieth.
    CGFloat minimumScaleFactor() const { return minimumScaleFactor_; }
    void setMinimumScaleFactor(CGFloat factor);
    UIBaselineAdjustment baselineAdjustment() const { return baselineAdjustment_; }
    void setBaselineAdjustment(UIBaselineAdjustment adjustment);

    // ---- layout ----
    // The whole text on one line per paragraph (one line), or wrapped within the current
    // width and limited to `numberOfLines`; zero without text. Rounded up to whole points.
    CGSize intrinsicContentSize() const override;
    // The same within size.width (a single line is never limited by the width).
    CGSize sizeThatFits(CGSize size) const override;
    void layoutSubviews() override;
    // Where the text is drawn within the bounds (y down): its lines, centred vertically.
    CGRect textRect() const;

    // ---- drawing ----
    void draw(CGContext& context, const CGRect& rect) override;
    // Whether the text as drawn in the current bounds is cut short with an ellipsis.
    bool isTruncated() const;
    // The fraction of its fonts' sizes the text is drawn at in the current bounds: 1
    // unless it adjusts its size to fit and had to shrink.
    CGFloat actualScaleFactor() const;

protected:
    friend class UIView;
    UILabel();

private:
    // What is drawn in the current bounds: the text at the fitted scale and its box.
    struct Fit {
        CGSize bounds;
        CGFloat scale = 1;
        CGRect box;
    };

    // The text with the label's attributes filled in and its fonts scaled, in the line
    // break mode that layout uses (several lines always wrap).
    NSAttributedString layoutText(CGFloat scale) const;
    CGSize measure(const NSAttributedString& text, std::optional<CGFloat> width, int lines) const;
    bool fits(CGFloat scale, CGSize bounds) const;
    const Fit& currentFit() const;
    // How the fitted text is drawn into its box.
    std::uint32_t drawingOptions() const;
    void contentChanged();

    std::optional<NSAttributedString> content_;
    bool attributed_ = false;
    UIFont font_;
    UIColor textColor_ = UIColor::black();
    NSTextAlignment alignment_ = NSTextAlignment::natural;
    int numberOfLines_ = 1;
    NSLineBreakMode lineBreakMode_ = NSLineBreakMode::byTruncatingTail;
    bool adjustsFontSize_ = false;
    CGFloat minimumScaleFactor_ = 0;
    UIBaselineAdjustment baselineAdjustment_ = UIBaselineAdjustment::alignBaselines;
    CGFloat widthAtLastLayout_ = -1;
    mutable std::optional<Fit> fit_;
    // The intrinsic size and the wrapping width it was measured for.
    mutable std::optional<std::pair<std::optional<CGFloat>, CGSize>> intrinsic_;
};

} // namespace platform
