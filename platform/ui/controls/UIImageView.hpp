#pragma once

// A view that shows an image, placed in its bounds by the content mode (stretched, fitted,
// filled, or kept at its own size against an edge or the centre; without clipping, a
// filled or oversized image reaches beyond the bounds). A template image is drawn in the
// view's tint colour. Image views take no touches by default. Main thread only.
//
// setImage is the one place the image changes, so a fade transition can wrap it.

#include "platform/graphics/UIImage.hpp"
#include "platform/ui/core/UIView.hpp"

#include <optional>

namespace platform {

class UIImageView : public UIView {
public:
    // ---- creation ----
    static std::shared_ptr<UIImageView> create(const CGRect& frame = CGRect::zero())
    {
        return make<UIImageView>(frame);
    }
    // An image view as large as the image.
    static std::shared_ptr<UIImageView> create(const UIImage& image);

    // ---- content ----
    const std::optional<UIImage>& image() const { return image_; }
    void setImage(std::optional<UIImage> image);

    // ---- layout ----
    // The image's size; no intrinsic size without an image.
    CGSize intrinsicContentSize() const override;
    CGSize sizeThatFits(CGSize size) const override;
    // Where the image lies in the bounds for the current content mode (y down).
    CGRect imageRect() const;

    // ---- drawing ----
    void draw(CGContext& context, const CGRect& rect) override;
    void tintColorDidChange() override { setNeedsDisplay(); }
    // Where the image lies, which may reach beyond the bounds.
    CGRect drawingExtent(const CALayer& layer) const override;

protected:
    friend class UIView;
    UIImageView();
    void didMoveToWindow() override;

private:
    // Draws the image into the rectangle (bounds space), from a copy at the size it is shown
    // when that is well below its pixels.
    void drawShrunk(CGContext& context, const UIImage& image, const CGRect& rect);

    std::optional<UIImage> image_;
    // The last template image drawn in a tint, so that a frame does not tint again.
    mutable std::optional<std::pair<UIColor, UIImage>> tinted_;
    // The image last drawn well below its pixels, the size in device pixels it was drawn at,
    // and the image resampled to that size.
    struct Shrunk {
        CGImage source;
        int columns = 0;
        int rows = 0;
        UIImage copy;
    };
    std::optional<Shrunk> shrunk_;
};

} // namespace platform
