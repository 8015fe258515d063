#pragma once

#include "platform/graphics/CGSize.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

using OSType = std::uint32_t;
using CVReturn = std::int32_t;
constexpr CVReturn kCVReturnSuccess = 0;
constexpr CVReturn kCVReturnInvalidArgument = -6661;
constexpr CVReturn kCVReturnUnsupported = -6663;
// One 8-bit component per pixel ('L008').
constexpr OSType kCVPixelFormatType_OneComponent8 = 0x4C303038;
constexpr std::uint64_t kCVPixelBufferLock_ReadOnly = 1;

// A pixel buffer of one 8-bit component per pixel, as the classifiers read it: width ×
// height pixels, rows top to bottom, each row `bytesPerRow()` bytes long (rows are padded
// to a multiple of 16 bytes, so readers must step by bytesPerRow, not by width). The base
// address is available between a lock and its unlock. Identity object; one thread at a time.
class CVPixelBuffer {
public:
    // --- creation
    // Writes a new zeroed buffer to `buffer` and returns kCVReturnSuccess; an unsupported
    // pixel format or a side that is not positive returns an error and leaves it empty.
    static CVReturn create(int width, int height, OSType pixelFormat, std::shared_ptr<CVPixelBuffer>& buffer);

    CVPixelBuffer(const CVPixelBuffer&) = delete;
    CVPixelBuffer& operator=(const CVPixelBuffer&) = delete;

    // --- geometry
    int width() const { return width_; }
    int height() const { return height_; }
    std::size_t bytesPerRow() const { return bytesPerRow_; }
    std::size_t dataSize() const { return bytes_.size(); }
    OSType pixelFormatType() const { return kCVPixelFormatType_OneComponent8; }

    // --- access
    CVReturn lockBaseAddress(std::uint64_t flags);
    // Must pass the flags of the matching lock.
    CVReturn unlockBaseAddress(std::uint64_t flags);
    bool isLocked() const { return lockCount_ > 0; }
    // The first byte of row 0 while locked, null otherwise.
    std::uint8_t* baseAddress() { return lockCount_ > 0 ? bytes_.data() : nullptr; }
    // One pixel, for readers that do not lock (tests, diagnostics).
    std::uint8_t pixel(int column, int row) const { return bytes_[static_cast<std::size_t>(row) * bytesPerRow_ + column]; }

private:
    CVPixelBuffer(int width, int height, std::size_t bytesPerRow);

    int width_;
    int height_;
    std::size_t bytesPerRow_;
    std::vector<std::uint8_t> bytes_;
    int lockCount_ = 0;
};

} // namespace platform
