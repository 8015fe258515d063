#pragma once

#include "platform/graphics/CGPath.hpp"
#include "platform/graphics/UIColor.hpp"
#include "platform/graphics/UIEdgeInsets.hpp"
#include "platform/graphics/UIImage.hpp"

// Draws a stroke path into a small image the way the classifiers were trained to see it:
// the path's box, grown by the line thickness, is fitted into the image less the insets
// (proportions kept, centred), and the path is stroked with round caps and joins at a line
// width of `thickness` output pixels whatever the fitting scale. Row 0 of the image is the
// top of the drawing. A plain value; the presets are made once.
struct DoodleRenderer {
    platform::CGSize size;
    platform::UIEdgeInsets insets;
    platform::CGFloat thickness = 1;
    platform::UIColor strokeColor = platform::UIColor::white();
    platform::UIColor backgroundColor = platform::UIColor::black();
    bool antialiases = true;

    // --- presets
    // Whole doodles: 28 × 28, 1-pixel lines inside 1-pixel margins, white on black.
    static const DoodleRenderer& doodle();
    // Single digits: 28 × 28, 2-pixel lines inside 5-pixel margins, white on black.
    static const DoodleRenderer& digit();

    // --- drawing
    platform::UIImage render(const platform::CGPath& path) const;
    // The same for a caller that knows the path's boundingBox() already.
    platform::UIImage render(const platform::CGPath& path, const platform::CGRect& boundingBox) const;
};
