#include "Sources/Common/Model/Classification/UIImage+PixelBuffer.hpp"

#include "platform/graphics/CGContext.hpp"

#include <algorithm>
#include <cmath>

using namespace platform;

namespace {
// Truncated toward zero; a negative or not-a-number side counts as 0.
int pixelSide(CGFloat points)
{
    if (!(points > 0))
        return 0;
    return static_cast<int>(std::min<CGFloat>(std::trunc(points), 1 << 20));
}
}

std::shared_ptr<CVPixelBuffer> pixelBuffer(const UIImage& image)
{
    if (image.isEmpty())
        return nullptr;
    return makeGrayPixelBuffer(pixelSide(image.size().width), pixelSide(image.size().height), image.cgImage());
}

std::shared_ptr<CVPixelBuffer> makeGrayPixelBuffer(int width, int height, const CGImage& image)
{
    std::shared_ptr<CVPixelBuffer> buffer;
    if (CVPixelBuffer::create(width, height, kCVPixelFormatType_OneComponent8, buffer) != kCVReturnSuccess || !buffer)
        return nullptr;
    buffer->lockBaseAddress(0);
    std::shared_ptr<CGContext> context = CGContext::makeBitmap(buffer->baseAddress(), buffer->dataSize(), buffer->width(),
        buffer->height(), 8, buffer->bytesPerRow(), CGColorSpace::deviceGray(), 0);
    if (!context) {
        buffer->unlockBaseAddress(0);
        return nullptr;
    }
    context->draw(image, CGRect::fromXYWH(0, 0, width, height));
    context.reset();
    buffer->unlockBaseAddress(0);
    return buffer;
}
