#include "Sources/Common/Model/Classification/DoodleRenderer.hpp"

#include "UtilsCore/Sources/Extensions/CoreGraphics/CGGeometry+Extensions.hpp"
#include "platform/graphics/CGContext.hpp"
#include "platform/graphics/UIGraphicsImageRenderer.hpp"

using namespace platform;

namespace {
UIEdgeInsets allSides(CGFloat inset) { return {inset, inset, inset, inset}; }
}

const DoodleRenderer& DoodleRenderer::doodle()
{
    static const DoodleRenderer renderer {{28, 28}, allSides(1), 1, UIColor::white(), UIColor::black(), true};
    return renderer;
}

const DoodleRenderer& DoodleRenderer::digit()
{
    static const DoodleRenderer renderer {{28, 28}, allSides(5), 2, UIColor::white(), UIColor::black(), true};
    return renderer;
}

UIImage DoodleRenderer::render(const CGPath& path) const { return render(path, path.boundingBox()); }

UIImage DoodleRenderer::render(const CGPath& path, const CGRect& box) const
{
    CGRect canvas = makeRect(size);
    CGRect content = canvas.inset(insets);
    CGRect strokeBox = makeRect(center(box), {box.width() + thickness, box.height() + thickness});
    CGRect fitted = aspectFitRect(strokeBox, content);
    CGFloat scale = fitted.width() / strokeBox.width();
    // Scaled about the origin, then moved: the same points as scaling and moving the path in
    // two steps (a scale and a translation take no rounding from each other). The context maps
    // the points as it strokes them, so a path of any size is never copied.
    CGPoint offset = center(fitted) - center(strokeBox) * scale;
    CGAffineTransform fit
        = CGAffineTransform::makeScale(scale, scale).concatenating(CGAffineTransform::makeTranslation(offset.x, offset.y));

    UIGraphicsImageRenderer renderer(size, {.scale = 1, .opaque = true});
    return renderer.image([&](CGContext& context) {
        context.setFillColor(backgroundColor.cgColor());
        context.fill(canvas);
        context.setShouldAntialias(antialiases);
        context.setLineJoin(CGLineJoin::round);
        context.setLineCap(CGLineCap::round);
        context.setLineWidth(thickness);
        context.setStrokeColor(strokeColor.cgColor());
        context.beginPath();
        context.strokePath(path, fit);
    });
}
