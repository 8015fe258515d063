#include "platform/graphics/CTFramesetter.hpp"

#include "platform/graphics/TextLayout.hpp"

#include <cmath>

namespace platform {

CTFrame::CTFrame(NSAttributedString text, CGRect bounds)
    : text_(std::move(text))
    , bounds_(bounds)
{
}

void CTFrame::draw(CGContext& context) const
{
    if (text_.isEmpty() || bounds_.isNull())
        return;
    TextLayout::Options options;
    options.width = bounds_.width();
    options.maxHeight = bounds_.height();
    TextLayout(text_, options).draw(context, bounds_);
}

CTFramesetter::CTFramesetter(NSAttributedString text)
    : text_(std::move(text))
{
}

NSAttributedString CTFramesetter::resolved(NSRange range) const
{
    if (range.length == 0)
        range.length = text_.length() > range.location ? text_.length() - range.location : 0;
    return text_.attributedSubstring(range);
}

CGSize CTFramesetter::suggestFrameSize(NSRange range, CGSize constraints, NSRange* fitRange) const
{
    NSAttributedString text = resolved(range);
    if (fitRange)
        *fitRange = {range.location, text.length()};
    if (text.isEmpty())
        return CGSize::zero();
    TextLayout::Options options;
    if (std::isfinite(constraints.width) && constraints.width < 1e6)
        options.width = constraints.width;
    if (std::isfinite(constraints.height) && constraints.height < 1e6)
        options.maxHeight = constraints.height;
    TextLayout layout(text, options);
    return {layout.size().width, layout.visibleHeight()};
}

CTFrame CTFramesetter::createFrame(NSRange range, const CGPath& path) const
{
    return CTFrame(resolved(range), path.boundingBox());
}

} // namespace platform
