#pragma once

#include "platform/foundation/Data.hpp"
#include "platform/graphics/CGSize.hpp"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace platform {

// An immutable bitmap image: width × height pixels of premultiplied ARGB, rows top to
// bottom. Copies share the pixels. Decoded from PNG or SVG, or taken from a bitmap
// context. Any thread may read an image; none changes one.
class CGImage {
public:
    // --- creation
    // The empty image: no pixels, 0 × 0.
    CGImage();
    // From premultiplied pixels packed as 0xAARRGGBB, row by row; none when the count does
    // not match the size or a side is not positive.
    static std::optional<CGImage> make(int width, int height, std::vector<std::uint32_t> pixels);
    // A PNG file's bytes; none when they are no PNG.
    static std::optional<CGImage> fromPNG(const Data& data);
    static std::optional<CGImage> fromPNGFile(const std::filesystem::path& path);
    // An SVG drawn at the given size in pixels (its own size when none is given); none
    // when the bytes are no SVG or the size is empty.
    static std::optional<CGImage> fromSVG(const Data& data, std::optional<CGSize> pixelSize = std::nullopt);
    static std::optional<CGImage> fromSVGFile(const std::filesystem::path& path, std::optional<CGSize> pixelSize = std::nullopt);
    // An SVG drawn at its own size times the scale, the document read once.
    static std::optional<CGImage> fromSVGAtScale(const Data& data, CGFloat scale);
    // The size an SVG gives itself, in pixels; none when it is no SVG or has no size.
    static std::optional<CGSize> svgIntrinsicSize(const Data& data);

    // --- geometry
    int width() const { return width_; }
    int height() const { return height_; }
    bool isEmpty() const { return width_ == 0 || height_ == 0; }

    // --- pixels
    // The premultiplied pixel at a column and row, as 0xAARRGGBB.
    std::uint32_t pixel(int column, int row) const { return (*pixels_)[static_cast<std::size_t>(row) * width_ + column]; }
    const std::vector<std::uint32_t>& pixels() const { return *pixels_; }
    // Whether no other copy of the image shares its pixels.
    bool ownsPixelsAlone() const { return pixels_.use_count() == 1; }

    // Encodes the image as PNG; none when the encoder fails.
    std::optional<Data> pngData() const;

    // A Cairo surface over the pixels, for drawing the image (not for the empty image); the
    // caller destroys it and must not draw into it.
    cairo_surface_t* makeCairoSurface() const;

    friend bool operator==(const CGImage& a, const CGImage& b)
    {
        return a.width_ == b.width_ && a.height_ == b.height_ && *a.pixels_ == *b.pixels_;
    }

private:
    CGImage(int width, int height, std::shared_ptr<const std::vector<std::uint32_t>> pixels);
    static std::optional<CGImage> fromCairoSurface(cairo_surface_t* surface);

    int width_ = 0;
    int height_ = 0;
    std::shared_ptr<const std::vector<std::uint32_t>> pixels_;
};

} // namespace platform
