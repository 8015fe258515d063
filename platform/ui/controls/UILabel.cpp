#include "platform/ui/controls/UILabel.hpp"

#include "platform/graphics/CGContext.hpp"
#include "platform/graphics/TextLayout.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

bool isTruncating(NSLineBreakMode mode)
{
    return mode == NSLineBreakMode::byTruncatingHead || mode == NSLineBreakMode::byTruncatingMiddle
        || mode == NSLineBreakMode::byTruncatingTail;
}

// The lowest first baseline any run's font makes, from the top of a line, for placing a
// shrunk line.
CGFloat firstBaseline(const NSAttributedString& text)
{
    CGFloat baseline = 0;
    for (const auto& run : text.runs()) {
        const UIFont& font = *run.attributes.font; // the label fills every run's font in
        baseline = std::max(baseline, font.ascender() + font.leading() / 2);
    }
    return baseline;
}

constexpr CGFloat tolerance = 0.01;
// How far text that adjusts its size without a minimum scale factor may shrink: far enough
// for any text a screen shows, while staying a text and not a dot.
constexpr CGFloat smallestScale = 0.05;

} // namespace

UILabel::UILabel()
    : font_(UIFont::systemFont(17))
{
    setUserInteractionEnabled(false);
}

// ---- content ----

std::optional<std::string> UILabel::text() const
{
    if (!content_)
        return std::nullopt;
    return content_->string();
}

void UILabel::setText(std::optional<std::string> text)
{
    if (!attributed_ && this->text() == text)
        return;
    if (text)
        content_ = NSAttributedString(std::move(*text));
    else
        content_.reset();
    attributed_ = false;
    contentChanged();
}

std::optional<NSAttributedString> UILabel::attributedText() const
{
    if (!content_)
        return std::nullopt;
    return layoutText(1);
}

void UILabel::setAttributedText(std::optional<NSAttributedString> text)
{
    if (attributed_ && content_ == text)
        return;
    content_ = std::move(text);
    attributed_ = content_.has_value();
    contentChanged();
}

// ---- appearance ----

#define RIDDLES_LABEL_SETTER(Name, member, Type)                                                                       \
    void UILabel::Name(Type value)                                                                                     \
    {                                                                                                                  \
        if (member == value)                                                                                           \
            return;                                                                                                    \
        member = value;                                                                                                \
        contentChanged();                                                                                              \
    }

RIDDLES_LABEL_SETTER(setFont, font_, const UIFont&)
RIDDLES_LABEL_SETTER(setTextColor, textColor_, const UIColor&)
RIDDLES_LABEL_SETTER(setTextAlignment, alignment_, NSTextAlignment)
RIDDLES_LABEL_SETTER(setNumberOfLines, numberOfLines_, int)
RIDDLES_LABEL_SETTER(setLineBreakMode, lineBreakMode_, NSLineBreakMode)
RIDDLES_LABEL_SETTER(setAdjustsFontSizeToFitWidth, adjustsFontSize_, bool)
RIDDLES_LABEL_SETTER(setMinimumScaleFactor, minimumScaleFactor_, CGFloat)
RIDDLES_LABEL_SETTER(setBaselineAdjustment, baselineAdjustment_, UIBaselineAdjustment)

#undef RIDDLES_LABEL_SETTER

void UILabel::contentChanged()
{
    fit_.reset();
    intrinsic_.reset();
    invalidateIntrinsicContentSize();
    setNeedsDisplay();
}

// ---- text layout ----

NSAttributedString UILabel::layoutText(CGFloat scale) const
{
    // Several lines wrap; the last visible one is truncated when drawn.
    NSLineBreakMode mode = lineBreakMode_;
    if (numberOfLines_ != 1)
        mode = lineBreakMode_ == NSLineBreakMode::byCharWrapping ? mode : NSLineBreakMode::byWordWrapping;
    NSParagraphStyle paragraph;
    paragraph.alignment = alignment_;
    paragraph.lineBreakMode = mode;
    TextAttributes base;
    base.font = font_;
    base.foregroundColor = textColor_;
    base.paragraphStyle = paragraph;

    NSAttributedString result = *content_;
    if (result.isEmpty())
        return result;
    for (const auto& run : content_->runs()) {
        TextAttributes attributes = attributed_ ? base.merging(run.attributes) : base;
        if (scale != 1) {
            attributes.font = attributes.font->withSize(attributes.font->pointSize() * scale);
            if (attributes.kern)
                *attributes.kern *= scale;
        }
        attributes.paragraphStyle->lineBreakMode = mode;
        result.setAttributes(attributes, run.range);
    }
    return result;
}

CGSize UILabel::measure(const NSAttributedString& text, std::optional<CGFloat> width, int lines) const
{
    if (text.isEmpty())
        return {};
    TextLayout::Options options;
    if (width && std::isfinite(*width))
        options.width = std::max(*width, 0.0);
    // Limited in lines, not in heights: a line holding a fallback font is taller than the
    // label's font makes a line, and is still one line.
    if (lines > 0)
        options.maxLines = lines;
    TextLayout layout(text, options);
    const CGSize all = layout.size();
    CGFloat w = all.width;
    if (options.width)
        w = std::min(w, *options.width);
    return { w, lines > 0 ? layout.visibleHeight() : all.height };
}

bool UILabel::fits(CGFloat scale, CGSize bounds) const
{
    const NSAttributedString text = layoutText(scale);
    if (numberOfLines_ == 1)
        // No tolerance here: a line wider than its box by any fraction ends in an ellipsis.
        return measure(text, std::nullopt, 1).width <= bounds.width;
    TextLayout::Options options;
    options.width = std::max(bounds.width, 0.0);
    const TextLayout layout(text, options);
    if (numberOfLines_ > 0 && layout.lineCount() > numberOfLines_)
        return false;
    return layout.size().height <= bounds.height + tolerance;
}

const UILabel::Fit& UILabel::currentFit() const
{
    const CGSize bounds = this->bounds().size;
    if (fit_ && fit_->bounds == bounds)
        return *fit_;
    Fit fit { bounds, 1, CGRect::zero() };
    if (!content_ || content_->isEmpty()) {
        fit_ = fit;
        return *fit_;
    }

    const CGFloat minimum = minimumScaleFactor_ > 0 ? minimumScaleFactor_ : smallestScale;
    if (adjustsFontSize_ && minimum < 1 && !fits(1, bounds)) {
        if (fits(minimum, bounds)) {
            // The largest scale that fits, to a small fraction of a point.
            CGFloat low = minimum, high = 1;
            for (int i = 0; i < 12; ++i) {
                const CGFloat middle = (low + high) / 2;
                (fits(middle, bounds) ? low : high) = middle;
            }
            fit.scale = low;
        } else {
            fit.scale = minimum; // still too long: drawn at the minimum and truncated
        }
    }

    const NSAttributedString text = layoutText(fit.scale);
    CGFloat height = measure(text, bounds.width, numberOfLines_).height;
    // Several lines are cut to the bounds, but never to less than one line.
    if (numberOfLines_ != 1 && height > bounds.height)
        height = std::max(bounds.height, measure(text, bounds.width, 1).height);
    CGFloat top = (bounds.height - height) / 2;
    if (fit.scale < 1 && numberOfLines_ == 1 && baselineAdjustment_ != UIBaselineAdjustment::alignCenters) {
        const NSAttributedString full = layoutText(1);
        const CGFloat fullTop = (bounds.height - measure(full, bounds.width, 1).height) / 2;
        top = baselineAdjustment_ == UIBaselineAdjustment::none
            ? fullTop
            : fullTop + firstBaseline(full) - firstBaseline(text);
    }
    fit.box = CGRect::fromXYWH(0, top, bounds.width, height);
    fit_ = fit;
    return *fit_;
}

// ---- layout ----

CGSize UILabel::intrinsicContentSize() const
{
    if (!content_ || content_->isEmpty())
        return {};
    std::optional<CGFloat> width;
    if (numberOfLines_ != 1 && bounds().width() > 0)
        width = bounds().width();
    if (intrinsic_ && intrinsic_->first == width)
        return intrinsic_->second;
    const CGSize size = measure(layoutText(1), width, numberOfLines_);
    intrinsic_.emplace(width, CGSize { std::ceil(size.width), std::ceil(size.height) });
    return intrinsic_->second;
}

CGSize UILabel::sizeThatFits(CGSize size) const
{
    if (!content_ || content_->isEmpty())
        return {};
    std::optional<CGFloat> width;
    if (numberOfLines_ != 1 && size.width > 0)
        width = size.width;
    const CGSize fitting = measure(layoutText(1), width, numberOfLines_);
    return { std::ceil(fitting.width), std::ceil(fitting.height) };
}

void UILabel::layoutSubviews()
{
    // Wrapped text is as tall as the width makes it: a new width is a new intrinsic size,
    // which whatever sized the label (the constraints, a stack) takes up again.
    if (numberOfLines_ != 1 && bounds().width() != widthAtLastLayout_) {
        widthAtLastLayout_ = bounds().width();
        if (superview())
            invalidateIntrinsicContentSize();
    }
}

CGRect UILabel::textRect() const { return currentFit().box; }

// ---- drawing ----

void UILabel::draw(CGContext& context, const CGRect&)
{
    const Fit& fit = currentFit();
    if (!content_ || content_->isEmpty() || fit.box.isEmpty())
        return;
    layoutText(fit.scale).draw(context, fit.box, drawingOptions());
}

CGFloat UILabel::actualScaleFactor() const { return currentFit().scale; }

std::uint32_t UILabel::drawingOptions() const
{
    std::uint32_t options = NSStringDrawingOptions::usesLineFragmentOrigin;
    if (isTruncating(lineBreakMode_))
        options |= NSStringDrawingOptions::truncatesLastVisibleLine;
    return options;
}

bool UILabel::isTruncated() const
{
    const Fit& fit = currentFit();
    if (!content_ || content_->isEmpty() || fit.box.isEmpty())
        return false;
    return TextLayout(layoutText(fit.scale), TextLayout::drawingOptions(fit.box, drawingOptions())).isEllipsized();
}

} // namespace platform
