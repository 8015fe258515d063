#pragma once

#include "platform/graphics/CGImage.hpp"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Where tests leave the pictures they draw for a person to look at: "snapshots" beside the
// test executable, in the build folder, whatever folder the test runs in (run from the
// checkout, it writes nothing into the source tree).
inline std::filesystem::path snapshotPath(const std::string& fileName)
{
    const auto folder = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "snapshots";
    std::filesystem::create_directories(folder);
    return folder / fileName;
}

// The images side by side, top-aligned, `gap` pixels apart, on an opaque background.
inline platform::CGImage sideBySide(const std::vector<platform::CGImage>& images, int gap = 0,
    std::uint32_t background = 0xFF'D8'D8'D8)
{
    int width = 0, height = 0;
    for (const auto& image : images) {
        width += image.width() + gap;
        height = std::max(height, image.height());
    }
    width = std::max(width - gap, 1);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * std::max(height, 1), background);
    int left = 0;
    for (const auto& image : images) {
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // Premultiplied "over" the background.
                const std::uint32_t source = image.pixel(x, y);
                std::uint32_t& target = pixels[static_cast<std::size_t>(y) * width + left + x];
                const std::uint32_t alpha = source >> 24;
                std::uint32_t blended = 0xFF'00'00'00;
                for (int shift : { 0, 8, 16 }) {
                    const std::uint32_t channel = ((source >> shift) & 0xFF) + ((target >> shift) & 0xFF) * (255 - alpha) / 255;
                    blended |= std::min<std::uint32_t>(channel, 255) << shift;
                }
                target = blended;
            }
        }
        left += image.width() + gap;
    }
    return *platform::CGImage::make(width, std::max(height, 1), std::move(pixels));
}

// Writes the image as a PNG into the snapshot folder; false when it cannot.
inline bool writeSnapshot(const platform::CGImage& image, const std::string& fileName)
{
    const auto png = image.pngData();
    if (!png)
        return false;
    std::ofstream file(snapshotPath(fileName), std::ios::binary);
    file.write(reinterpret_cast<const char*>(png->data()), static_cast<std::streamsize>(png->size()));
    return static_cast<bool>(file);
}
