#include "platform/graphics/CVPixelBuffer.hpp"

namespace platform {

namespace {
constexpr int maximumSide = 16384;
}

CVPixelBuffer::CVPixelBuffer(int width, int height, std::size_t bytesPerRow)
    : width_(width)
    , height_(height)
    , bytesPerRow_(bytesPerRow)
    , bytes_(bytesPerRow * static_cast<std::size_t>(height), 0)
{
}

CVReturn CVPixelBuffer::create(int width, int height, OSType pixelFormat, std::shared_ptr<CVPixelBuffer>& buffer)
{
    buffer.reset();
    if (pixelFormat != kCVPixelFormatType_OneComponent8)
        return kCVReturnUnsupported;
    if (width <= 0 || height <= 0 || width > maximumSide || height > maximumSide)
        return kCVReturnInvalidArgument;
    std::size_t bytesPerRow = (static_cast<std::size_t>(width) + 15) / 16 * 16;
    buffer = std::shared_ptr<CVPixelBuffer>(new CVPixelBuffer(width, height, bytesPerRow));
    return kCVReturnSuccess;
}

CVReturn CVPixelBuffer::lockBaseAddress(std::uint64_t)
{
    ++lockCount_;
    return kCVReturnSuccess;
}

CVReturn CVPixelBuffer::unlockBaseAddress(std::uint64_t)
{
    if (lockCount_ == 0)
        return kCVReturnInvalidArgument;
    --lockCount_;
    return kCVReturnSuccess;
}

} // namespace platform
