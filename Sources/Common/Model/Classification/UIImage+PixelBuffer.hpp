#pragma once

#include "platform/graphics/CGImage.hpp"
#include "platform/graphics/CVPixelBuffer.hpp"
#include "platform/graphics/UIImage.hpp"

#include <memory>

// The rendered drawing as the one-channel 8-bit grey buffer the classifiers read: white
// lines become 255, the black background 0, row 0 is the top row.

// A new grey buffer of the image's size in points (each side truncated toward zero), or none
// for an image without pixels.
std::shared_ptr<platform::CVPixelBuffer> pixelBuffer(const platform::UIImage& image);

// A new grey buffer of the given size with the image drawn into it, or none when the size is
// not positive or the buffer cannot be drawn into.
std::shared_ptr<platform::CVPixelBuffer> makeGrayPixelBuffer(int width, int height, const platform::CGImage& image);
