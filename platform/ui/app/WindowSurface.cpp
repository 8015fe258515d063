/*
 * Keeps a Cairo image and its drawing context as one pair and decides how much of a window to
 * redraw into them. A new size or scale replaces the pair and marks it resized; that mark, or a
 * different window than last time, forces a whole draw. Otherwise the window repaints its changes
 * over the previous frame.
 */
#include "platform/ui/app/WindowSurface.hpp"

#include "platform/ui/core/UIWindow.hpp"

#include <algorithm>
#include <cairo.h>
#include <cstring>
#include <vector>

namespace platform {

WindowSurface::WindowSurface(int pixelWidth, int pixelHeight, double scale)
    : width_(std::max(1, pixelWidth))
    , height_(std::max(1, pixelHeight))
    , scale_(scale)
{
    allocate();
}

WindowSurface::~WindowSurface()
{
    cairo_destroy(cairo_);
    cairo_surface_destroy(surface_);
}

void WindowSurface::allocate()
{
    // On the first call both pointers are null, which Cairo's destroy functions accept.
    cairo_destroy(cairo_);
    cairo_surface_destroy(surface_);
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
    cairo_ = cairo_create(surface_);
    // The new image holds no earlier frame, so drawing only the changes would leave the rest
    // blank.
    resized_ = true;
}

int WindowSurface::stride() const { return cairo_image_surface_get_stride(surface_); }

void WindowSurface::resize(int pixelWidth, int pixelHeight, double scale)
{
    // Limited before the comparison, so asking for 0 pixels on a one-pixel side counts as no
    // change.
    pixelWidth = std::max(1, pixelWidth);
    pixelHeight = std::max(1, pixelHeight);
    if (pixelWidth == width_ && pixelHeight == height_ && scale == scale_)
        return;
    width_ = pixelWidth;
    height_ = pixelHeight;
    scale_ = scale;
    allocate();
}

bool WindowSurface::drawIfNeeded(UIWindow& window)
{
    if (!window.needsDisplay() && !resized_ && lastWindow_ == &window)
        return false;
    draw(window);
    return true;
}

bool WindowSurface::draw(UIWindow& window)
{
    if (resized_ || lastWindow_ != &window)
        return drawWhole(window);
    ++frames_;
    const bool animating = window.renderChanges(cairo_, scale_, redrawn_);
    // Cairo may hold back drawing; flushing completes it before the bytes are read directly.
    cairo_surface_flush(surface_);
    return animating;
}

bool WindowSurface::drawWhole(UIWindow& window)
{
    resized_ = false;
    lastWindow_ = &window;
    ++frames_;
    const bool animating = window.render(cairo_, scale_);
    redrawn_ = DamageRegion::whole({ 0, 0, width_, height_ });
    cairo_surface_flush(surface_);
    return animating;
}

const std::uint8_t* WindowSurface::data() const { return cairo_image_surface_get_data(surface_); }

std::optional<CGImage> WindowSurface::image() const
{
    const std::uint8_t* bytes = data();
    const int rowBytes = stride();
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width_) * height_);
    // Copied row by row because Cairo's stride may be wider than width times 4 bytes, while the
    // result is packed.
    for (int row = 0; row < height_; ++row)
        std::memcpy(pixels.data() + static_cast<std::size_t>(row) * width_, bytes + static_cast<std::size_t>(row) * rowBytes,
            static_cast<std::size_t>(width_) * 4);
    return CGImage::make(width_, height_, std::move(pixels));
}

} // namespace platform
