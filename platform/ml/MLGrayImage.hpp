#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// A view of a one-channel 8-bit grey image that somebody else owns (a locked pixel buffer,
// a bitmap context's memory). Row 0 is the top row; rows are bytesPerRow apart.
struct MLGrayImage {
    const std::uint8_t* baseAddress = nullptr;
    int width = 0;
    int height = 0;
    std::size_t bytesPerRow = 0;
};

} // namespace platform
