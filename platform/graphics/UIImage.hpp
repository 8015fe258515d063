#pragma once

#include "platform/graphics/CGImage.hpp"
#include "platform/graphics/CGRect.hpp"
#include "platform/graphics/UIColor.hpp"

#include <filesystem>
#include <optional>

namespace platform {

class CGContext;

enum class UIImageRenderingMode { automatic, alwaysOriginal, alwaysTemplate };

// An image as the interface shows it: a bitmap with a scale (pixels per point) and a
// rendering mode. A template image is drawn as a shape in the tint colour of whoever shows
// it; `withTintColor` bakes a colour in. A plain value; copies share the pixels.
class UIImage {
public:
    // --- creation
    // The empty image: no pixels, size zero.
    UIImage()
        : UIImage(CGImage())
    {
    }
    explicit UIImage(CGImage image, CGFloat scale = 1, UIImageRenderingMode mode = UIImageRenderingMode::automatic);
    // A PNG or SVG file, chosen by the extension (".svg", anything else is read as PNG).
    // An SVG is drawn at its own size times the scale; a PNG keeps its pixels and is taken
    // at the scale. None when the file is missing or cannot be decoded. A file is decoded
    // once while any copy of its image lives: reading it again at the same scale shares
    // those pixels (screens that show the same paper or picture hold one copy), and the
    // pixels are freed at a later read once no image uses them. Main thread.
    static std::optional<UIImage> fromFile(const std::filesystem::path& path, CGFloat scale = 1);

    // --- geometry
    const CGImage& cgImage() const { return image_; }
    CGFloat scale() const { return scale_; }
    // The size in points: pixels divided by the scale.
    CGSize size() const { return {image_.width() / scale_, image_.height() / scale_}; }
    UIImageRenderingMode renderingMode() const { return mode_; }
    bool isEmpty() const { return image_.isEmpty(); }

    // --- variants
    [[nodiscard]] UIImage withRenderingMode(UIImageRenderingMode mode) const { return UIImage(image_, scale_, mode); }
    // Every pixel in the colour, keeping the pixel's coverage: the pixel's alpha times the
    // colour's alpha. The result is drawn as it is (not a template).
    [[nodiscard]] UIImage withTintColor(const UIColor& color) const;

    // --- drawing
    // Draws the image upright into a rectangle of a top-left (flipped) user space, as the
    // interface kit's views and image renderers have: the image's first row along the
    // rectangle's minY.
    void draw(CGContext& context, const CGRect& rect) const;

    friend bool operator==(const UIImage&, const UIImage&) = default;

private:
    CGImage image_;
    CGFloat scale_;
    UIImageRenderingMode mode_;
};

} // namespace platform
