#include "platform/ui/controls/UIImageView.hpp"

#include "platform/graphics/CGContext.hpp"

#include <algorithm>

namespace platform {

namespace {

// The rectangle of an image of `size` in `bounds` under the content mode.
CGRect placeImage(CGSize size, const CGRect& bounds, UIViewContentMode mode)
{
    const CGFloat w = size.width, h = size.height;
    const CGFloat x0 = bounds.minX(), y0 = bounds.minY(), bw = bounds.width(), bh = bounds.height();
    switch (mode) {
    case UIViewContentMode::scaleToFill:
    case UIViewContentMode::redraw:
        return bounds;
    case UIViewContentMode::scaleAspectFit:
    case UIViewContentMode::scaleAspectFill: {
        if (w <= 0 || h <= 0)
            return bounds;
        const CGFloat sx = bw / w, sy = bh / h;
        const CGFloat s = mode == UIViewContentMode::scaleAspectFit ? std::min(sx, sy) : std::max(sx, sy);
        return CGRect::fromXYWH(x0 + (bw - w * s) / 2, y0 + (bh - h * s) / 2, w * s, h * s);
    }
    case UIViewContentMode::center:
        return CGRect::fromXYWH(x0 + (bw - w) / 2, y0 + (bh - h) / 2, w, h);
    case UIViewContentMode::top:
        return CGRect::fromXYWH(x0 + (bw - w) / 2, y0, w, h);
    case UIViewContentMode::bottom:
        return CGRect::fromXYWH(x0 + (bw - w) / 2, y0 + bh - h, w, h);
    case UIViewContentMode::left:
        return CGRect::fromXYWH(x0, y0 + (bh - h) / 2, w, h);
    case UIViewContentMode::right:
        return CGRect::fromXYWH(x0 + bw - w, y0 + (bh - h) / 2, w, h);
    case UIViewContentMode::topLeft:
        return CGRect::fromXYWH(x0, y0, w, h);
    case UIViewContentMode::topRight:
        return CGRect::fromXYWH(x0 + bw - w, y0, w, h);
    case UIViewContentMode::bottomLeft:
        return CGRect::fromXYWH(x0, y0 + bh - h, w, h);
    case UIViewContentMode::bottomRight:
        return CGRect::fromXYWH(x0 + bw - w, y0 + bh - h, w, h);
    }
    return bounds;
}

} // namespace

UIImageView::UIImageView() { setUserInteractionEnabled(false); }

std::shared_ptr<UIImageView> UIImageView::create(const UIImage& image)
{
    auto view = make<UIImageView>(CGRect { CGPoint {}, image.size() });
    view->setImage(image);
    return view;
}

// ---- content ----

void UIImageView::setImage(std::optional<UIImage> image)
{
    if (image == image_)
        return;
    const bool resized = image.has_value() != image_.has_value() || (image && image->size() != image_->size());
    image_ = std::move(image);
    tinted_.reset();
    if (resized)
        invalidateIntrinsicContentSize();
    setNeedsDisplay();
}

// ---- layout ----

CGSize UIImageView::intrinsicContentSize() const
{
    if (image_)
        return image_->size();
    return { noIntrinsicMetric, noIntrinsicMetric };
}

CGSize UIImageView::sizeThatFits(CGSize) const
{
    if (image_)
        return image_->size();
    return {};
}

CGRect UIImageView::imageRect() const
{
    const auto& image = image_;
    return image ? placeImage(image->size(), bounds(), contentMode()) : CGRect::null();
}

// ---- drawing ----

void UIImageView::draw(CGContext& context, const CGRect&)
{
    const auto& image = image_;
    if (!image || image->isEmpty())
        return;
    const CGRect rect = imageRect();
    if (image->renderingMode() != UIImageRenderingMode::alwaysTemplate) {
        image->draw(context, rect);
        return;
    }
    const UIColor tint = tintColor();
    if (!tinted_ || tinted_->first != tint)
        tinted_.emplace(tint, image->withTintColor(tint));
    tinted_->second.draw(context, rect);
}

CGRect UIImageView::drawingExtent(const CALayer&) const
{
    return image_ && !image_->isEmpty() ? imageRect() : CGRect::null();
}

} // namespace platform
