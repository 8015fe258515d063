#pragma once

#include "platform/graphics/CGPath.hpp"

#include <vector>

namespace platform {

// Strokes paths with round caps and round joins straight into coverage values, without
// Cairo: the shape of such a stroke is the set of points within half the line width of
// the path, so each pixel only needs its distance to the nearest piece of the path.
//
// Coordinates are device pixels with row 0 at the top; pixel (i, j) covers the square
// [i, i + 1) × [j, j + 1) and is sampled at its centre. Curves are flattened to within
// 1/20 pixel first. With antialiasing the coverage of a pixel is the area of the pixel
// square that a straight band of the line width at the pixel's distance from the path
// covers (exact for straight pieces, very close along gentle curves); pixels nearest to a
// cap or a sharp corner are measured by 8 × 8 samples instead. Without antialiasing a
// pixel is covered when its centre lies inside the stroke (a centre exactly on the edge
// counts on the top and left edges only).
//
// The work is bounded by the image, not by how much ink overlaps: each segment costs the
// pixels within its reach, and a sampled pixel is measured against at most the first 256
// segments that reach it (fewer once every sample is inside).
//
// Used by CGContext for the strokes that the classifiers' 28 × 28 renderings are made of,
// where Cairo's general stroker is several times slower. One instance per stroke; not
// shared between threads.
class StrokeRasterizer {
public:
    // The pixels that a stroke touches, as a rectangle of the bitmap and one coverage
    // value (0...1) per pixel of it, rows top to bottom.
    struct Coverage {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        std::vector<float> values;

        bool isEmpty() const { return width <= 0 || height <= 0; }
        float at(int column, int row) const { return values[static_cast<std::size_t>(row - y) * width + (column - x)]; }
    };

    // A bitmap of the given size in pixels.
    StrokeRasterizer(int width, int height);

    // Adds the path, mapped to device pixels by the transform.
    void addPath(const CGPath& path, const CGAffineTransform& toDevice);

    // The coverage of the stroke of everything added, with the line width in pixels.
    Coverage rasterize(CGFloat lineWidth, bool antialias) const;

private:
    struct Segment {
        float ax, ay, bx, by;
        // The end is a cap or a corner where the band estimate is too rough.
        bool sharpStart = true;
        bool sharpEnd = true;
        // How far from a sharp corner, in half line widths, the two strokes meeting there
        // still overlap partly: 1 / sin(half the angle between them); 1 at a cap.
        float startSpread = 1;
        float endSpread = 1;
    };

    void addSegment(CGPoint a, CGPoint b);
    // Marks the caps and sharp corners of the subpath made of segments [first, end).
    void finishSubpath(std::size_t first, bool closed);
    // Sets the marked pixels to the share of their 8 × 8 samples within `radius` of a segment
    // (0 where the stroke does not reach).
    void sampleCornerPixels(Coverage& coverage, const std::vector<char>& marked, float radius) const;

    int width_;
    int height_;
    std::vector<Segment> segments_;
};

} // namespace platform
