#pragma once

#include "platform/graphics/UIImage.hpp"

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace platform {

// Decoded images by name, from a list of folders, kept once decoded. A name is a file
// name without its extension; "<name>.svg" is preferred to "<name>.png". The key is the
// name with the requested size and scale, so one picture shown at two sizes is decoded
// twice and kept twice. Images that cannot be found or decoded are not kept (a later
// request tries again). Safe from any thread.
class ImageCache {
public:
    explicit ImageCache(std::vector<std::filesystem::path> directories);

    // The image at its own size (an SVG drawn at its own size times the scale).
    std::optional<UIImage> image(const std::string& name, CGFloat scale = 1);
    // The image drawn to fill the size in points exactly (an SVG drawn at that size, a PNG
    // resampled), at the scale.
    std::optional<UIImage> image(const std::string& name, CGSize size, CGFloat scale = 1);

    std::size_t count() const;
    void removeAll();

private:
    using Key = std::tuple<std::string, CGFloat, CGFloat, CGFloat>;

    std::optional<std::filesystem::path> locate(const std::string& name) const;
    std::optional<UIImage> load(const std::string& name, std::optional<CGSize> size, CGFloat scale);

    std::vector<std::filesystem::path> directories_;
    mutable std::mutex mutex_;
    std::map<Key, UIImage> images_;
};

} // namespace platform
