#pragma once

// Bitmap contexts of one fixed pixel format and a few operations on them: creation over a
// caller's buffer or the context's own memory, fills, an aspect-filled image, a vertical
// flip and centred text.
//
// The format: 8 bits per component, 4 bytes per pixel, device RGB, premultiplied alpha
// first in 32-bit big-endian order, so each pixel is the bytes alpha, red, green, blue
// (BitmapPixel); rows are width × 4 bytes with no gaps.

#include "UtilsCore/Sources/Types/Size.hpp"
#include "platform/graphics/CGContext.hpp"
#include "platform/graphics/NSAttributedString.hpp"
#include "platform/ui/app/UIScreen.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <source_location>
#include <span>
#include <variant>

// The memory image of one pixel of the package's bitmaps.
struct BitmapPixel {
    std::uint8_t a = 0;
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    static constexpr int bitsPerPixel = 32;
    static constexpr platform::CGImageAlphaInfo alphaInfo = platform::CGImageAlphaInfo::premultipliedFirst;

    friend constexpr bool operator==(const BitmapPixel&, const BitmapPixel&) = default;
};

template <>
struct std::hash<BitmapPixel> {
    std::size_t operator()(const BitmapPixel& pixel) const
    {
        Hasher hasher;
        hasher.combine(pixel.a);
        hasher.combine(pixel.r);
        hasher.combine(pixel.g);
        hasher.combine(pixel.b);
        return hasher.finalize();
    }
};

inline constexpr int bitmapBitsPerComponent = 8;
inline constexpr int bitmapBytesPerPixel = 4;
inline constexpr std::uint32_t bitmapInfo = 0x4002; // premultiplied first | 32-bit big-endian
inline platform::CGColorSpace bitmapColorSpace() { return platform::CGColorSpace::deviceRGB(); }

// How a fresh bitmap is filled. An absent payload behaves like `clear`.
class BitmapBackground {
public:
    static BitmapBackground image(std::optional<platform::CGImage> image) { return BitmapBackground(Image {std::move(image)}); }
    static BitmapBackground color(std::optional<platform::CGColor> color) { return BitmapBackground(Color {color}); }
    static BitmapBackground clear() { return BitmapBackground(Clear {}); }

    struct Image {
        std::optional<platform::CGImage> image;
    };
    struct Color {
        std::optional<platform::CGColor> color;
    };
    struct Clear { };
    const std::variant<Image, Color, Clear>& value() const { return value_; }

private:
    explicit BitmapBackground(std::variant<Image, Color, Clear> value)
        : value_(std::move(value))
    {
    }
    std::variant<Image, Color, Clear> value_;
};

// A bitmap of the package's format over `data` (which must hold width × 4 × height bytes)
// or over memory the context allocates when no buffer is given. Reported as "corrupted
// parameters" and none when width × 4 does not fit, when the buffer is too short, or when
// the platform cannot make the context (a side that is not positive, among others).
std::shared_ptr<platform::CGContext> makeBitmap(std::int64_t width, std::int64_t height,
    std::optional<std::span<std::uint8_t>> data = std::nullopt, std::source_location location = std::source_location::current());
// The same with the sides of a size truncated toward zero; sides that are not finite or
// out of range are reported the same way.
std::shared_ptr<platform::CGContext> makeBitmap(platform::CGSize size,
    std::optional<std::span<std::uint8_t>> data = std::nullopt, std::source_location location = std::source_location::current());

// The bitmap's width and height in pixels (never negative).
Size<std::int64_t> pixelSize(const platform::CGContext& context);
// The transform's x scale divided by the screen's scale (pixels per point; the main
// screen's unless given). Reads the main screen: main thread.
platform::CGFloat pointScale(const platform::CGContext& context,
    platform::CGFloat screenScale = platform::UIScreen::main().scale());
// Scales the current transform by the same factor on both axes.
void scale(platform::CGContext& context, platform::CGFloat by);
void fill(platform::CGContext& context, const platform::CGRect& rect, const platform::CGColor& color);
// Fills (0, 0, pixel width, pixel height).
void fillAll(platform::CGContext& context, const platform::CGColor& color);
void fillBackground(platform::CGContext& context, const BitmapBackground& background);
// The image aspect-filled and centred over the whole bitmap, its overflow cut off.
void drawAspectFilled(platform::CGContext& context, const platform::CGImage& image);
// Turns drawing and text top-down: translate by the height, scale by (1, −1) and set the
// text matrix to a scale by (1, −1).
void flipVertically(platform::CGContext& context);
// Draws the text centred on the rectangle as a frame of its suggested size, moved by the
// font's cap height. An empty text draws nothing.
void drawCentered(platform::CGContext& context, const platform::NSAttributedString& text, const platform::CGRect& rect);
