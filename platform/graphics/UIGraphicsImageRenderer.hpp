#pragma once

#include "platform/graphics/UIImage.hpp"

#include <functional>

namespace platform {

class CGContext;

struct UIGraphicsImageRendererFormat {
    CGFloat scale = 1; // pixels per point
    bool opaque = false;
};

// Makes images by drawing: each `image` call gives the drawing function a fresh device-RGB
// bitmap context in top-left user space measured in points (y grows downwards, the scale
// applied), and returns what it drew. A transparent start, or black when the format is
// opaque. The pixel size is the point size times the scale, rounded up, at least 1 × 1.
class UIGraphicsImageRenderer {
public:
    explicit UIGraphicsImageRenderer(CGSize size, UIGraphicsImageRendererFormat format = {});

    CGSize size() const { return size_; }
    const UIGraphicsImageRendererFormat& format() const { return format_; }

    UIImage image(const std::function<void(CGContext&)>& actions) const;

private:
    CGSize size_;
    UIGraphicsImageRendererFormat format_;
};

} // namespace platform
