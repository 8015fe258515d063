#include "platform/ui/controls/UIImageView.hpp"

#include "platform/graphics/CGContext.hpp"

#include <cairo.h>

#include <algorithm>
#include <cmath>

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

// The image resampled to width × height pixels with the filter a scaled draw uses; none
// when Cairo cannot make the bitmap.
std::optional<CGImage> resampled(const CGImage& image, int width, int height)
{
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, 0);
    cairo_surface_t* target = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(pixels.data()), CAIRO_FORMAT_ARGB32, width, height, width * 4);
    cairo_t* cr = cairo_create(target);
    cairo_scale(cr, static_cast<double>(width) / image.width(), static_cast<double>(height) / image.height());
    cairo_surface_t* source = image.makeCairoSurface();
    cairo_set_source_surface(cr, source, 0, 0);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    const bool drawn = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_destroy(source);
    cairo_surface_flush(target);
    cairo_surface_destroy(target);
    if (!drawn)
        return std::nullopt;
    return CGImage::make(width, height, std::move(pixels));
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
        drawShrunk(context, *image, rect);
        return;
    }
    const UIColor tint = tintColor();
    if (!tinted_ || tinted_->first != tint)
        tinted_.emplace(tint, image->withTintColor(tint));
    drawShrunk(context, tinted_->second, rect);
}

void UIImageView::drawShrunk(CGContext& context, const UIImage& image, const CGRect& rect)
{
    // Upright, the device pixels the rectangle covers; a turned or skewed view draws the
    // image as it is.
    const CGAffineTransform toDevice = context.ctm();
    const CGImage& pixels = image.cgImage();
    if (toDevice.b != 0 || toDevice.c != 0) {
        image.draw(context, rect);
        return;
    }
    const double width = std::abs(toDevice.a) * rect.width(), height = std::abs(toDevice.d) * rect.height();
    const int columns = static_cast<int>(std::lround(width)), rows = static_cast<int>(std::lround(height));
    // Drawn at a third or more below its pixels, the filter averages many of them for each
    // pixel of every frame: a copy at the size shown, made once, is drawn instead, from the
    // first draw at that size on, so that every frame shows the same pixels there. The copy
    // is smaller than the image.
    const bool shrunk = columns >= 1 && rows >= 1 && columns * 4 <= pixels.width() * 3 && rows * 4 <= pixels.height() * 3;
    if (!shrunk) {
        shrunk_.reset();
        image.draw(context, rect);
        return;
    }
    // The same pixels, not only equal ones: comparing them would read them all each frame.
    const bool sameSource = shrunk_ && &shrunk_->source.pixels() == &pixels.pixels();
    if (!sameSource || shrunk_->columns != columns || shrunk_->rows != rows) {
        auto copy = resampled(pixels, columns, rows);
        if (!copy) {
            shrunk_.reset();
            image.draw(context, rect);
            return;
        }
        shrunk_ = Shrunk { pixels, columns, rows, UIImage(std::move(*copy), 1, image.renderingMode()) };
    }
    shrunk_->copy.draw(context, rect);
}

void UIImageView::didMoveToWindow()
{
    UIView::didMoveToWindow();
    // Out of every window, the copy is not drawn; a screen that comes back makes it again.
    if (!window())
        shrunk_.reset();
}

CGRect UIImageView::drawingExtent(const CALayer&) const
{
    return image_ && !image_->isEmpty() ? imageRect() : CGRect::null();
}

} // namespace platform
