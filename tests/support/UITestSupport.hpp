#pragma once

#include "platform/graphics/CGAffineTransform.hpp"
#include "platform/graphics/CGImage.hpp"
#include "platform/graphics/CGRect.hpp"
#include "platform/graphics/UIImage.hpp"
#include "tests/support/Geometry.hpp"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

// Helpers for UI tests: reading rendered pixels (premultiplied 0xAARRGGBB); geometry
// comes with its printers (Geometry.hpp).
namespace pixels {

inline std::uint32_t alpha(std::uint32_t argb) { return argb >> 24; }
inline std::uint32_t red(std::uint32_t argb) { return (argb >> 16) & 0xFF; }
inline std::uint32_t green(std::uint32_t argb) { return (argb >> 8) & 0xFF; }
inline std::uint32_t blue(std::uint32_t argb) { return argb & 0xFF; }

// The smallest rectangle (in pixels) holding every pixel that passes the test; null when
// none does.
inline platform::CGRect bounds(const platform::CGImage& image, const std::function<bool(std::uint32_t)>& test)
{
    int x0 = image.width(), y0 = image.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!test(image.pixel(x, y)))
                continue;
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
        }
    }
    if (x1 < 0)
        return platform::CGRect::null();
    return platform::CGRect::fromXYWH(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
}

// Whether any pixel of the image inside the rectangle passes the test; the rectangle is in
// points, the image drawn at `scale` pixels a point (clipped to the image).
inline bool anyIn(const platform::CGImage& image, const platform::CGRect& area, double scale,
    const std::function<bool(std::uint32_t)>& test)
{
    const int x0 = std::max(0, static_cast<int>(area.minX() * scale));
    const int y0 = std::max(0, static_cast<int>(area.minY() * scale));
    const int x1 = std::min(image.width(), static_cast<int>(area.maxX() * scale));
    const int y1 = std::min(image.height(), static_cast<int>(area.maxY() * scale));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (test(image.pixel(x, y)))
                return true;
        }
    }
    return false;
}

// Pixels that are clearly darker than a white background.
inline bool isInk(std::uint32_t argb) { return alpha(argb) > 0 && red(argb) + green(argb) + blue(argb) < 3 * 160; }

// A solid image of one colour, `width` × `height` pixels at scale 1.
inline platform::UIImage solidImage(int width, int height, std::uint32_t argb)
{
    return platform::UIImage(*platform::CGImage::make(width, height, std::vector<std::uint32_t>(width * height, argb)));
}

} // namespace pixels

// Geometry as text, for comparisons whose failures should be readable (gtest would print
// the bytes: CGRect has no printer of its own).
inline std::string describe(const platform::CGRect& rect)
{
    std::ostringstream out;
    out << "(" << rect.origin.x << ", " << rect.origin.y << ", " << rect.size.width << ", " << rect.size.height << ")";
    return out.str();
}

inline std::string describe(const platform::CGSize& size)
{
    std::ostringstream out;
    out << "(" << size.width << " x " << size.height << ")";
    return out.str();
}
inline std::string describe(const platform::CGAffineTransform& t)
{
    std::ostringstream out;
    out << "[" << t.a << " " << t.b << " " << t.c << " " << t.d << " " << t.tx << " " << t.ty << "]";
    return out.str();
}
