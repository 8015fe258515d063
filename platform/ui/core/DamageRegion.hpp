#pragma once

// The part of a window's pixels that a frame draws again: a few rectangles of whole device
// pixels inside the surface. The window collects the old and the new place of every layer
// that changed since the last frame; the backends upload and present only these
// rectangles. A rectangle that overlaps or touches another is merged with it when their
// bounding box adds few pixels that neither covers; apart, they stay apart (and may
// overlap a little), so confetti scattered over the window stays a set of small
// rectangles rather than one that covers the window. Past `maximumRects`, the two whose
// bounding box adds the fewest pixels are merged: the drawing stays cheap to clip and to
// present, at the price of some pixels drawn again that did not change. A plain value;
// main thread.

#include <vector>

namespace platform {

// A rectangle of whole device pixels, y down; empty when a side is not positive.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool isEmpty() const { return width <= 0 || height <= 0; }
    // Pixels covered; 0 when empty.
    long long area() const { return isEmpty() ? 0 : static_cast<long long>(width) * height; }
    int maxX() const { return x + width; }
    int maxY() const { return y + height; }
    [[nodiscard]] PixelRect united(const PixelRect& other) const;
    [[nodiscard]] PixelRect intersection(const PixelRect& other) const;
    bool intersects(const PixelRect& other) const { return !intersection(other).isEmpty(); }
    // Sharing pixels or lying side by side.
    bool touches(const PixelRect& other) const;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

class DamageRegion {
public:
    // More separate rectangles than this are merged, the closest first.
    static constexpr std::size_t maximumRects = 64;

    // ---- creation ----
    // An empty region within the surface's pixels.
    explicit DamageRegion(PixelRect surface);
    // The whole surface.
    static DamageRegion whole(PixelRect surface);

    // ---- changes ----
    // Adds the rectangle, cut to the surface; an empty one adds nothing.
    void add(const PixelRect& rect);
    void clear() { rects_.clear(); }

    // ---- reading ----
    bool isEmpty() const { return rects_.empty(); }
    const std::vector<PixelRect>& rects() const { return rects_; }
    PixelRect bounds() const;
    PixelRect surface() const { return surface_; }
    bool intersects(const PixelRect& rect) const;
    // Pixels covered, each once.
    long long area() const;
    // Whether it covers the whole surface.
    bool isWhole() const;

private:
    void mergeClosestPair();

    PixelRect surface_;
    std::vector<PixelRect> rects_;
};

} // namespace platform
