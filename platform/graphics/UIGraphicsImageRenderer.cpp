#include "platform/graphics/UIGraphicsImageRenderer.hpp"

#include "platform/graphics/CGContext.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

UIGraphicsImageRenderer::UIGraphicsImageRenderer(CGSize size, UIGraphicsImageRendererFormat format)
    : size_(size)
    , format_(format)
{
    if (!(format_.scale > 0))
        format_.scale = 1;
}

UIImage UIGraphicsImageRenderer::image(const std::function<void(CGContext&)>& actions) const
{
    auto pixels = [&](CGFloat points) {
        CGFloat value = std::ceil(points * format_.scale);
        return static_cast<int>(std::clamp(std::isnan(value) ? 1.0 : value, 1.0, 16384.0));
    };
    int width = pixels(size_.width), height = pixels(size_.height);
    auto context = CGContext::makeBitmap(nullptr, 0, width, height, 8, 0, CGColorSpace::deviceRGB(),
        static_cast<std::uint32_t>(CGImageAlphaInfo::premultipliedFirst) | CGBitmapInfo::byteOrder32Big);
    if (format_.opaque) {
        context->setFillColor(CGColor::gray(0, 1));
        context->fill(CGRect::fromXYWH(0, 0, width, height));
    }
    context->translateBy(0, height);
    context->scaleBy(format_.scale, -format_.scale);
    context->saveGState();
    actions(*context);
    context->restoreGState();
    return UIImage(*context->makeImage(), format_.scale);
}

} // namespace platform
