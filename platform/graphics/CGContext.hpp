#pragma once

#include "platform/graphics/CGColor.hpp"
#include "platform/graphics/CGImage.hpp"
#include "platform/graphics/CGPath.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

typedef struct _cairo cairo_t;

namespace platform {

enum class CGLineCap { butt, round, square };
enum class CGLineJoin { miter, round, bevel };

// The alpha part of a bitmap's info word.
enum class CGImageAlphaInfo : std::uint32_t {
    none = 0,
    premultipliedLast = 1,
    premultipliedFirst = 2,
    last = 3,
    first = 4,
    noneSkipLast = 5,
    noneSkipFirst = 6,
    only = 7,
};

// The byte-order part of a bitmap's info word, and the masks that split the word.
struct CGBitmapInfo {
    static constexpr std::uint32_t alphaInfoMask = 0x1F;
    static constexpr std::uint32_t byteOrderMask = 0x7000;
    static constexpr std::uint32_t byteOrderDefault = 0;
    static constexpr std::uint32_t byteOrder32Little = 0x2000;
    static constexpr std::uint32_t byteOrder32Big = 0x4000;
};

// A bitmap drawing context: pixels in memory (the context's own or a caller's buffer),
// a graphics state and a current path. Two pixel formats are supported:
// - device RGB, 8 bits per component, premultiplied alpha first, 32-bit big-endian (or
//   default) byte order: each pixel is the bytes alpha, red, green, blue in memory;
// - device grey, 8 bits, no alpha: one byte per pixel, 0 black to 255 white.
// Rows may be padded (bytes per row at least width × bytes per pixel).
//
// Coordinates follow the platform: user space starts as the device space, whose origin is
// the bottom-left corner with y growing upwards, one unit a pixel; memory row 0 is the
// top row of the picture. `translateBy(0, height)` and `scaleBy(1, −1)` give top-left
// drawing. The path is fixed in device space when it is added (the transform then in
// force applies); the line width is scaled by the transform in force when stroking.
//
// Drawing goes through Cairo, converting at the boundary, except strokes with round caps
// and joins under a transform without skew, which StrokeRasterizer draws directly into the
// buffer. Identity object, one thread at a time; the buffer must outlive the context.
class CGContext {
public:
    enum class PixelFormat { argb32, gray8, cairoSurface };

    // --- creation
    // A context over `data` (at least bytesPerRow × height bytes, as `dataLength` says),
    // or over memory of its own, zeroed, when data is null. None when the parameters do not
    // describe a supported format, a side is not positive, bytesPerRow is too small or too
    // large, or the buffer is too short.
    static std::shared_ptr<CGContext> makeBitmap(std::uint8_t* data, std::size_t dataLength, int width, int height,
        int bitsPerComponent, std::size_t bytesPerRow, CGColorSpace space, std::uint32_t bitmapInfo);

    // A context that draws straight into a Cairo context, for the view renderer: `width` and
    // `height` are the target's size in device pixels, and the Cairo context's own matrix
    // is ignored (the CTM carries the whole mapping). No pixel access: data() is null and
    // makeImage() gives nothing. The Cairo context must outlive this one.
    static std::shared_ptr<CGContext> makeForCairo(cairo_t* cairo, int width, int height);

    ~CGContext();
    CGContext(const CGContext&) = delete;
    CGContext& operator=(const CGContext&) = delete;

    // --- bitmap
    int width() const { return width_; }
    int height() const { return height_; }
    std::size_t bytesPerRow() const { return bytesPerRow_; }
    int bitsPerComponent() const { return 8; }
    int bitsPerPixel() const { return format_ == PixelFormat::argb32 ? 32 : 8; }
    CGColorSpace colorSpace() const;
    std::uint32_t bitmapInfo() const { return bitmapInfo_; }
    PixelFormat pixelFormat() const { return format_; }
    std::uint8_t* data() { return data_; }
    const std::uint8_t* data() const { return data_; }
    // A snapshot of the pixels as an image.
    std::optional<CGImage> makeImage() const;

    // --- graphics state
    void saveGState();
    void restoreGState();
    CGAffineTransform ctm() const { return state_.ctm; }
    void concatenate(const CGAffineTransform& transform);
    void translateBy(CGFloat x, CGFloat y);
    void scaleBy(CGFloat x, CGFloat y);
    void rotate(CGFloat angle);
    CGAffineTransform textMatrix() const { return state_.textMatrix; }
    void setTextMatrix(const CGAffineTransform& matrix) { state_.textMatrix = matrix; }
    void setShouldAntialias(bool value) { state_.shouldAntialias = value; }
    void setAllowsAntialiasing(bool value) { state_.allowsAntialiasing = value; }
    bool isAntialiasing() const { return state_.shouldAntialias && state_.allowsAntialiasing; }
    void setLineWidth(CGFloat width) { state_.lineWidth = width; }
    CGFloat lineWidth() const { return state_.lineWidth; }
    void setLineCap(CGLineCap cap) { state_.lineCap = cap; }
    void setLineJoin(CGLineJoin join) { state_.lineJoin = join; }
    void setMiterLimit(CGFloat limit) { state_.miterLimit = limit; }
    void setFillColor(const CGColor& color) { state_.fillColor = color; }
    void setStrokeColor(const CGColor& color) { state_.strokeColor = color; }
    const CGColor& fillColor() const { return state_.fillColor; }
    const CGColor& strokeColor() const { return state_.strokeColor; }
    void setAlpha(CGFloat alpha) { state_.alpha = alpha; }

    // --- path
    void beginPath() { path_ = CGPath(); }
    void addPath(const CGPath& path);
    // The same for a path the caller no longer needs: taken over without a copy when the
    // current path is empty and user space is device space.
    void addPath(CGPath&& path);
    void addRect(const CGRect& rect);
    void addEllipse(const CGRect& rect);
    bool isPathEmpty() const { return path_.isEmpty(); }

    // --- drawing; each consumes the current path
    void fillPath(CGPathFillRule rule = CGPathFillRule::winding);
    void strokePath();
    // Adds the path with its points mapped by `transform` (the line width is not) and strokes
    // the current path: the same as addPath(path.transformed(transform)) then strokePath(),
    // without copying the path when the current path is empty and user space is device space.
    void strokePath(const CGPath& path, const CGAffineTransform& transform);
    // Intersects the clip with the current path (or a rectangle).
    void clip(CGPathFillRule rule = CGPathFillRule::winding);
    void clip(const CGRect& rect);
    void fill(const CGRect& rect);
    void fillEllipse(const CGRect& rect);
    void stroke(const CGRect& rect);
    // Makes the rectangle transparent (black in a grey bitmap).
    void clear(const CGRect& rect);
    // Draws the image scaled into the rectangle, its first row at the rectangle's maxY as
    // the platform does: upright in the default (y up) space, upside down in a flipped one.
    void draw(const CGImage& image, const CGRect& rect);

    // For the platform's own drawing code (text): runs `drawing` with a Cairo context whose
    // matrix is the current user space, with the clip, antialiasing and fill colour set, and
    // brings what it drew into the bitmap.
    void drawWithCairo(const std::function<void(cairo_t*)>& drawing);

private:
    enum class Composite { over, erase };

    struct Clip {
        CGPath devicePath; // in Cairo device space (y down)
        CGPathFillRule rule;
    };
    struct State {
        CGAffineTransform ctm;
        CGAffineTransform textMatrix;
        bool shouldAntialias = true;
        bool allowsAntialiasing = true;
        CGFloat lineWidth = 1;
        CGLineCap lineCap = CGLineCap::butt;
        CGLineJoin lineJoin = CGLineJoin::miter;
        CGFloat miterLimit = 10;
        CGColor fillColor = CGColor::gray(0, 1);
        CGColor strokeColor = CGColor::gray(0, 1);
        CGFloat alpha = 1;
        std::vector<Clip> clips;
    };

    CGContext(std::uint8_t* data, std::vector<std::uint8_t> ownMemory, int width, int height, std::size_t bytesPerRow,
        PixelFormat format, std::uint32_t bitmapInfo);

    // User space to Cairo's device space (y down, row 0 at the top).
    CGAffineTransform userToDevice() const;
    void render(const std::function<void(cairo_t*)>& drawing, Composite composite = Composite::over);
    bool isUserSpaceDeviceSpace() const;
    // Strokes the path, mapped to device space by the transform, with StrokeRasterizer where
    // it can; false when Cairo must.
    bool strokeDirectly(const CGPath& path, const CGAffineTransform& toDevice);
    bool fillDirectly(const CGRect& rect, const CGColor& color);

    std::uint8_t* data_;
    std::vector<std::uint8_t> ownMemory_;
    int width_;
    int height_;
    std::size_t bytesPerRow_;
    PixelFormat format_;
    std::uint32_t bitmapInfo_;
    State state_;
    std::vector<State> savedStates_;
    CGPath path_; // in Cairo device space
    cairo_t* cairo_ = nullptr; // the target of a context made by makeForCairo
    std::vector<std::uint32_t> scratch_;
};

} // namespace platform
