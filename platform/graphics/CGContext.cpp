#include "platform/graphics/CGContext.hpp"

#include "platform/graphics/StrokeRasterizer.hpp"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <limits>

namespace platform {

namespace {

// Cairo's image surfaces stop at this side length.
constexpr int maximumSide = 32767;
// Own memory beyond this is refused rather than risked.
constexpr std::size_t maximumOwnBytes = std::size_t(1) << 30;

cairo_matrix_t cairoMatrix(const CGAffineTransform& t)
{
    cairo_matrix_t matrix;
    cairo_matrix_init(&matrix, t.a, t.b, t.c, t.d, t.tx, t.ty);
    return matrix;
}

void appendPath(cairo_t* cr, const CGPath& path)
{
    CGPoint current {};
    for (const CGPathElement& element : path.elements()) {
        const auto& p = element.points;
        switch (element.type) {
        case CGPathElementType::moveToPoint:
            cairo_move_to(cr, p[0].x, p[0].y);
            current = p[0];
            break;
        case CGPathElementType::addLineToPoint:
            cairo_line_to(cr, p[0].x, p[0].y);
            current = p[0];
            break;
        case CGPathElementType::addQuadCurveToPoint: {
            // The same curve as a cubic: controls two thirds of the way to the quadratic's.
            CGPoint c1 {current.x + 2.0 / 3.0 * (p[0].x - current.x), current.y + 2.0 / 3.0 * (p[0].y - current.y)};
            CGPoint c2 {p[1].x + 2.0 / 3.0 * (p[0].x - p[1].x), p[1].y + 2.0 / 3.0 * (p[0].y - p[1].y)};
            cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, p[1].x, p[1].y);
            current = p[1];
            break;
        }
        case CGPathElementType::addCurveToPoint:
            cairo_curve_to(cr, p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y);
            current = p[2];
            break;
        case CGPathElementType::closeSubpath: {
            cairo_close_path(cr);
            double x = 0, y = 0;
            cairo_get_current_point(cr, &x, &y);
            current = {x, y};
            break;
        }
        }
    }
}

cairo_fill_rule_t cairoFillRule(CGPathFillRule rule)
{
    return rule == CGPathFillRule::evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING;
}

CGFloat unit(CGFloat value) { return std::isnan(value) ? 0 : std::clamp(value, CGFloat(0), CGFloat(1)); }

// Rounded to the nearest byte value, clamped to 0 ... 255.
std::uint8_t toByte(float value) { return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 255.0f) + 0.5f); }

} // namespace

std::shared_ptr<CGContext> CGContext::makeBitmap(std::uint8_t* data, std::size_t dataLength, int width, int height,
    int bitsPerComponent, std::size_t bytesPerRow, CGColorSpace space, std::uint32_t bitmapInfo)
{
    if (width <= 0 || height <= 0 || width > maximumSide || height > maximumSide || bitsPerComponent != 8)
        return nullptr;
    auto alphaInfo = static_cast<CGImageAlphaInfo>(bitmapInfo & CGBitmapInfo::alphaInfoMask);
    std::uint32_t byteOrder = bitmapInfo & CGBitmapInfo::byteOrderMask;
    if ((bitmapInfo & ~(CGBitmapInfo::alphaInfoMask | CGBitmapInfo::byteOrderMask)) != 0)
        return nullptr;
    PixelFormat format;
    std::size_t bytesPerPixel;
    if (space.model == CGColorSpaceModel::rgb && alphaInfo == CGImageAlphaInfo::premultipliedFirst
        && (byteOrder == CGBitmapInfo::byteOrderDefault || byteOrder == CGBitmapInfo::byteOrder32Big)) {
        format = PixelFormat::argb32;
        bytesPerPixel = 4;
    } else if (space.model == CGColorSpaceModel::monochrome && alphaInfo == CGImageAlphaInfo::none
        && byteOrder == CGBitmapInfo::byteOrderDefault) {
        format = PixelFormat::gray8;
        bytesPerPixel = 1;
    } else {
        return nullptr;
    }
    std::size_t minimumRow = static_cast<std::size_t>(width) * bytesPerPixel;
    if (bytesPerRow == 0)
        bytesPerRow = minimumRow;
    if (bytesPerRow < minimumRow || bytesPerRow > std::numeric_limits<std::size_t>::max() / static_cast<std::size_t>(height))
        return nullptr;
    std::size_t length = bytesPerRow * static_cast<std::size_t>(height);
    std::vector<std::uint8_t> ownMemory;
    if (data) {
        if (dataLength < length)
            return nullptr;
    } else {
        if (length > maximumOwnBytes)
            return nullptr;
        ownMemory.assign(length, 0);
        data = ownMemory.data();
    }
    return std::shared_ptr<CGContext>(
        new CGContext(data, std::move(ownMemory), width, height, bytesPerRow, format, bitmapInfo));
}

CGContext::CGContext(std::uint8_t* data, std::vector<std::uint8_t> ownMemory, int width, int height,
    std::size_t bytesPerRow, PixelFormat format, std::uint32_t bitmapInfo)
    : data_(data)
    , ownMemory_(std::move(ownMemory))
    , width_(width)
    , height_(height)
    , bytesPerRow_(bytesPerRow)
    , format_(format)
    , bitmapInfo_(bitmapInfo)
{
    if (!ownMemory_.empty())
        data_ = ownMemory_.data();
}

std::shared_ptr<CGContext> CGContext::makeForCairo(cairo_t* cairo, int width, int height)
{
    if (!cairo || width <= 0 || height <= 0)
        return nullptr;
    auto context = std::shared_ptr<CGContext>(
        new CGContext(nullptr, {}, width, height, static_cast<std::size_t>(width) * 4, PixelFormat::cairoSurface, 0));
    context->cairo_ = cairo;
    return context;
}

CGContext::~CGContext() = default;

CGColorSpace CGContext::colorSpace() const
{
    return format_ == PixelFormat::gray8 ? CGColorSpace::deviceGray() : CGColorSpace::deviceRGB();
}

std::optional<CGImage> CGContext::makeImage() const
{
    if (format_ == PixelFormat::cairoSurface)
        return std::nullopt;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width_) * height_);
    for (int row = 0; row < height_; ++row) {
        const std::uint8_t* line = data_ + static_cast<std::size_t>(row) * bytesPerRow_;
        for (int column = 0; column < width_; ++column) {
            std::uint32_t value;
            if (format_ == PixelFormat::argb32) {
                const std::uint8_t* p = line + static_cast<std::size_t>(column) * 4;
                value = std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
            } else {
                std::uint32_t g = line[column];
                value = 0xFF000000u | g << 16 | g << 8 | g;
            }
            pixels[static_cast<std::size_t>(row) * width_ + column] = value;
        }
    }
    return CGImage::make(width_, height_, std::move(pixels));
}

// --- graphics state

void CGContext::saveGState() { savedStates_.push_back(state_); }

void CGContext::restoreGState()
{
    if (savedStates_.empty())
        return;
    state_ = std::move(savedStates_.back());
    savedStates_.pop_back();
}

void CGContext::concatenate(const CGAffineTransform& transform) { state_.ctm = transform.concatenating(state_.ctm); }
void CGContext::translateBy(CGFloat x, CGFloat y) { state_.ctm = state_.ctm.translatedBy(x, y); }
void CGContext::scaleBy(CGFloat x, CGFloat y) { state_.ctm = state_.ctm.scaledBy(x, y); }
void CGContext::rotate(CGFloat angle) { state_.ctm = state_.ctm.rotatedBy(angle); }

CGAffineTransform CGContext::userToDevice() const
{
    return state_.ctm.concatenating({1, 0, 0, -1, 0, static_cast<CGFloat>(height_)});
}

// --- path

void CGContext::addPath(const CGPath& path) { path_.addPath(path, userToDevice()); }

bool CGContext::isUserSpaceDeviceSpace() const
{
    CGAffineTransform m = userToDevice();
    return m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1 && m.tx == 0 && m.ty == 0;
}

void CGContext::addPath(CGPath&& path)
{
    // The identity maps every finite point to itself, so the path is already in device space.
    if (path_.isEmpty() && isUserSpaceDeviceSpace())
        path_ = std::move(path);
    else
        addPath(static_cast<const CGPath&>(path));
}
void CGContext::addRect(const CGRect& rect) { path_.addPath(CGPath::rect(rect), userToDevice()); }
void CGContext::addEllipse(const CGRect& rect) { path_.addPath(CGPath::ellipse(rect), userToDevice()); }

// --- drawing

void CGContext::render(const std::function<void(cairo_t*)>& drawing, Composite composite)
{
    if (format_ == PixelFormat::cairoSurface) {
        cairo_save(cairo_);
        cairo_identity_matrix(cairo_);
        for (const Clip& clip : state_.clips) {
            appendPath(cairo_, clip.devicePath);
            cairo_set_fill_rule(cairo_, cairoFillRule(clip.rule));
            cairo_clip(cairo_);
        }
        cairo_set_antialias(cairo_, isAntialiasing() ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
        if (composite == Composite::erase)
            cairo_set_operator(cairo_, CAIRO_OPERATOR_CLEAR);
        drawing(cairo_);
        cairo_restore(cairo_);
        return;
    }
    const std::size_t count = static_cast<std::size_t>(width_) * height_;
    if (format_ == PixelFormat::argb32) {
        scratch_.resize(count);
        for (int row = 0; row < height_; ++row) {
            const std::uint8_t* line = data_ + static_cast<std::size_t>(row) * bytesPerRow_;
            std::uint32_t* out = scratch_.data() + static_cast<std::size_t>(row) * width_;
            for (int column = 0; column < width_; ++column, line += 4)
                out[column] = std::uint32_t(line[0]) << 24 | std::uint32_t(line[1]) << 16 | std::uint32_t(line[2]) << 8 | line[3];
        }
    } else {
        // Grey bitmaps are drawn on a transparent layer and blended in by luma below.
        scratch_.assign(count, 0);
    }

    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(scratch_.data()), CAIRO_FORMAT_ARGB32, width_, height_, width_ * 4);
    cairo_t* cr = cairo_create(surface);
    for (const Clip& clip : state_.clips) {
        appendPath(cr, clip.devicePath);
        cairo_set_fill_rule(cr, cairoFillRule(clip.rule));
        cairo_clip(cr);
    }
    cairo_set_antialias(cr, isAntialiasing() ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    if (composite == Composite::erase && format_ == PixelFormat::argb32)
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    drawing(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);

    for (int row = 0; row < height_; ++row) {
        std::uint8_t* line = data_ + static_cast<std::size_t>(row) * bytesPerRow_;
        const std::uint32_t* in = scratch_.data() + static_cast<std::size_t>(row) * width_;
        for (int column = 0; column < width_; ++column) {
            std::uint32_t value = in[column];
            if (format_ == PixelFormat::argb32) {
                std::uint8_t* p = line + static_cast<std::size_t>(column) * 4;
                p[0] = static_cast<std::uint8_t>(value >> 24);
                p[1] = static_cast<std::uint8_t>(value >> 16);
                p[2] = static_cast<std::uint8_t>(value >> 8);
                p[3] = static_cast<std::uint8_t>(value);
                continue;
            }
            float alpha = static_cast<float>(value >> 24);
            if (alpha == 0)
                continue;
            float keep = 1 - alpha / 255;
            float ink = composite == Composite::erase ? 0
                                                      : 0.299f * static_cast<float>((value >> 16) & 0xFF)
                    + 0.587f * static_cast<float>((value >> 8) & 0xFF) + 0.114f * static_cast<float>(value & 0xFF);
            line[column] = toByte(ink + static_cast<float>(line[column]) * keep);
        }
    }
}

bool CGContext::strokeDirectly(const CGPath& path, const CGAffineTransform& toDevice)
{
    if (format_ == PixelFormat::cairoSurface)
        return false;
    if (state_.lineCap != CGLineCap::round || state_.lineJoin != CGLineJoin::round || !state_.clips.empty())
        return false;
    CGAffineTransform m = userToDevice();
    CGFloat xScale = m.a * m.a + m.b * m.b, yScale = m.c * m.c + m.d * m.d;
    // Only a transform that keeps circles circles keeps the pen round.
    if (std::abs(xScale - yScale) > 1e-9 * std::max(xScale, yScale) || std::abs(m.a * m.c + m.b * m.d) > 1e-9 * xScale)
        return false;
    CGFloat width = state_.lineWidth * std::sqrt(xScale);
    StrokeRasterizer rasterizer(width_, height_);
    rasterizer.addPath(path, toDevice);
    auto coverage = rasterizer.rasterize(width, isAntialiasing());
    if (coverage.isEmpty())
        return true;

    auto rgba = state_.strokeColor.rgba();
    float alpha = static_cast<float>(unit(rgba[3]) * unit(state_.alpha));
    float gray = static_cast<float>(unit(state_.strokeColor.grayLevel())) * 255;
    float channels[3] = {static_cast<float>(unit(rgba[0])) * 255, static_cast<float>(unit(rgba[1])) * 255,
        static_cast<float>(unit(rgba[2])) * 255};
    for (int row = coverage.y; row < coverage.y + coverage.height; ++row) {
        std::uint8_t* line = data_ + static_cast<std::size_t>(row) * bytesPerRow_;
        for (int column = coverage.x; column < coverage.x + coverage.width; ++column) {
            float ink = coverage.at(column, row) * alpha;
            if (ink <= 0)
                continue;
            float keep = 1 - ink;
            if (format_ == PixelFormat::gray8) {
                line[column] = toByte(gray * ink + static_cast<float>(line[column]) * keep);
            } else {
                std::uint8_t* p = line + static_cast<std::size_t>(column) * 4;
                p[0] = toByte(255 * ink + static_cast<float>(p[0]) * keep);
                for (int c = 0; c < 3; ++c)
                    p[c + 1] = toByte(channels[c] * ink + static_cast<float>(p[c + 1]) * keep);
            }
        }
    }
    return true;
}

void CGContext::fillPath(CGPathFillRule rule)
{
    CGPath path = std::move(path_);
    path_ = CGPath();
    if (path.isEmpty())
        return;
    auto rgba = state_.fillColor.rgba();
    render([&](cairo_t* cr) {
        appendPath(cr, path);
        cairo_set_fill_rule(cr, cairoFillRule(rule));
        cairo_set_source_rgba(cr, unit(rgba[0]), unit(rgba[1]), unit(rgba[2]), unit(rgba[3]) * unit(state_.alpha));
        cairo_fill(cr);
    });
}

void CGContext::strokePath(const CGPath& path, const CGAffineTransform& transform)
{
    // The rasterizer maps each point by the transform as CGPath::transformed does, and the
    // identity then leaves it as it is: the same device points as the copy would hold.
    if (path_.isEmpty() && isUserSpaceDeviceSpace() && (path.isEmpty() || strokeDirectly(path, transform)))
        return;
    addPath(path.transformed(transform));
    strokePath();
}

void CGContext::strokePath()
{
    CGPath path = std::move(path_);
    path_ = CGPath();
    if (path.isEmpty() || strokeDirectly(path, CGAffineTransform::identity()))
        return;
    auto rgba = state_.strokeColor.rgba();
    render([&](cairo_t* cr) {
        appendPath(cr, path);
        cairo_matrix_t matrix = cairoMatrix(userToDevice());
        cairo_set_matrix(cr, &matrix);
        cairo_set_line_width(cr, state_.lineWidth);
        cairo_set_line_cap(cr, state_.lineCap == CGLineCap::round ? CAIRO_LINE_CAP_ROUND
                : state_.lineCap == CGLineCap::square                ? CAIRO_LINE_CAP_SQUARE
                                                                     : CAIRO_LINE_CAP_BUTT);
        cairo_set_line_join(cr, state_.lineJoin == CGLineJoin::round ? CAIRO_LINE_JOIN_ROUND
                : state_.lineJoin == CGLineJoin::bevel                 ? CAIRO_LINE_JOIN_BEVEL
                                                                       : CAIRO_LINE_JOIN_MITER);
        cairo_set_miter_limit(cr, state_.miterLimit);
        cairo_set_source_rgba(cr, unit(rgba[0]), unit(rgba[1]), unit(rgba[2]), unit(rgba[3]) * unit(state_.alpha));
        cairo_stroke(cr);
    });
}

void CGContext::clip(CGPathFillRule rule)
{
    state_.clips.push_back({std::move(path_), rule});
    path_ = CGPath();
}

void CGContext::clip(const CGRect& rect)
{
    state_.clips.push_back({CGPath::rect(rect).transformed(userToDevice()), CGPathFillRule::winding});
}

bool CGContext::fillDirectly(const CGRect& rect, const CGColor& color)
{
    if (format_ == PixelFormat::cairoSurface)
        return false;
    if (!state_.clips.empty())
        return false;
    CGAffineTransform m = userToDevice();
    if (m.b != 0 || m.c != 0)
        return false;
    CGRect device = m.apply(rect.standardized());
    if (device.isNull())
        return false;
    CGFloat x0 = std::max(device.minX(), 0.0), y0 = std::max(device.minY(), 0.0);
    CGFloat x1 = std::min(device.maxX(), CGFloat(width_)), y1 = std::min(device.maxY(), CGFloat(height_));
    // Only whole pixels: partly covered edges need the antialiasing rasteriser.
    if (x0 != std::floor(x0) || y0 != std::floor(y0) || x1 != std::floor(x1) || y1 != std::floor(y1))
        return false;
    auto rgba = color.rgba();
    float alpha = static_cast<float>(unit(rgba[3]) * unit(state_.alpha));
    float keep = 1 - alpha;
    std::uint8_t gray = toByte(static_cast<float>(unit(color.grayLevel())) * 255 * alpha);
    std::uint8_t argb[4] = {toByte(255 * alpha), toByte(static_cast<float>(unit(rgba[0])) * 255 * alpha),
        toByte(static_cast<float>(unit(rgba[1])) * 255 * alpha), toByte(static_cast<float>(unit(rgba[2])) * 255 * alpha)};
    for (int row = static_cast<int>(y0); row < static_cast<int>(y1); ++row) {
        std::uint8_t* line = data_ + static_cast<std::size_t>(row) * bytesPerRow_;
        for (int column = static_cast<int>(x0); column < static_cast<int>(x1); ++column) {
            if (format_ == PixelFormat::gray8) {
                line[column] = keep == 0 ? gray : toByte(gray + static_cast<float>(line[column]) * keep);
                continue;
            }
            std::uint8_t* p = line + static_cast<std::size_t>(column) * 4;
            for (int c = 0; c < 4; ++c)
                p[c] = keep == 0 ? argb[c] : toByte(argb[c] + static_cast<float>(p[c]) * keep);
        }
    }
    return true;
}

void CGContext::fill(const CGRect& rect)
{
    if (fillDirectly(rect, state_.fillColor))
        return;
    CGPath saved = std::move(path_);
    path_ = CGPath::rect(rect).transformed(userToDevice());
    fillPath();
    path_ = std::move(saved);
}

void CGContext::fillEllipse(const CGRect& rect)
{
    CGPath saved = std::move(path_);
    path_ = CGPath::ellipse(rect).transformed(userToDevice());
    fillPath();
    path_ = std::move(saved);
}

void CGContext::stroke(const CGRect& rect)
{
    CGPath saved = std::move(path_);
    path_ = CGPath::rect(rect).transformed(userToDevice());
    strokePath();
    path_ = std::move(saved);
}

void CGContext::clear(const CGRect& rect)
{
    CGPath devicePath = CGPath::rect(rect).transformed(userToDevice());
    if (devicePath.isEmpty())
        return;
    render(
        [&](cairo_t* cr) {
            appendPath(cr, devicePath);
            cairo_set_source_rgba(cr, 1, 1, 1, 1);
            cairo_fill(cr);
        },
        Composite::erase);
}

void CGContext::draw(const CGImage& image, const CGRect& rect)
{
    CGRect r = rect.standardized();
    if (r.isEmpty() || image.isEmpty())
        return;
    render([&](cairo_t* cr) {
        cairo_matrix_t matrix = cairoMatrix(userToDevice());
        cairo_set_matrix(cr, &matrix);
        cairo_translate(cr, r.minX(), r.maxY());
        cairo_scale(cr, r.width() / image.width(), -r.height() / image.height());
        cairo_surface_t* surface = image.makeCairoSurface();
        cairo_set_source_surface(cr, surface, 0, 0);
        cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
        cairo_pattern_set_filter(cairo_get_source(cr), isAntialiasing() ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
        cairo_rectangle(cr, 0, 0, image.width(), image.height());
        cairo_clip(cr);
        cairo_paint_with_alpha(cr, unit(state_.alpha));
        cairo_surface_destroy(surface);
    });
}

void CGContext::drawWithCairo(const std::function<void(cairo_t*)>& drawing)
{
    auto rgba = state_.fillColor.rgba();
    render([&](cairo_t* cr) {
        cairo_matrix_t matrix = cairoMatrix(userToDevice());
        cairo_set_matrix(cr, &matrix);
        cairo_set_source_rgba(cr, unit(rgba[0]), unit(rgba[1]), unit(rgba[2]), unit(rgba[3]) * unit(state_.alpha));
        drawing(cr);
    });
}

} // namespace platform
