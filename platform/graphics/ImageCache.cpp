#include "platform/graphics/ImageCache.hpp"

#include "platform/graphics/CGContext.hpp"

#include <cmath>

namespace platform {

ImageCache::ImageCache(std::vector<std::filesystem::path> directories)
    : directories_(std::move(directories))
{
}

std::optional<std::filesystem::path> ImageCache::locate(const std::string& name) const
{
    // A name is a file name, never a path: nothing outside the folders is reachable.
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..")
        return std::nullopt;
    for (const auto& directory : directories_) {
        for (const char* extension : {".svg", ".png"}) {
            std::filesystem::path path = directory / (name + extension);
            std::error_code error;
            if (std::filesystem::is_regular_file(path, error))
                return path;
        }
    }
    return std::nullopt;
}

std::optional<UIImage> ImageCache::image(const std::string& name, CGFloat scale)
{
    return load(name, std::nullopt, scale);
}

std::optional<UIImage> ImageCache::image(const std::string& name, CGSize size, CGFloat scale)
{
    return load(name, size, scale);
}

std::optional<UIImage> ImageCache::load(const std::string& name, std::optional<CGSize> size, CGFloat scale)
{
    if (!(scale > 0))
        scale = 1;
    Key key {name, size ? size->width : -1, size ? size->height : -1, scale};
    {
        std::lock_guard lock(mutex_);
        if (auto found = images_.find(key); found != images_.end())
            return found->second;
    }
    auto path = locate(name);
    if (!path)
        return std::nullopt;

    std::optional<UIImage> image;
    if (!size) {
        image = UIImage::fromFile(*path, scale);
    } else {
        CGSize pixels {std::round(size->width * scale), std::round(size->height * scale)};
        if (!(pixels.width >= 1) || !(pixels.height >= 1))
            return std::nullopt;
        if (path->extension() == ".svg") {
            if (auto decoded = CGImage::fromSVGFile(*path, pixels))
                image = UIImage(*decoded, scale);
        } else if (auto decoded = CGImage::fromPNGFile(*path)) {
            auto context = CGContext::makeBitmap(nullptr, 0, static_cast<int>(pixels.width),
                static_cast<int>(pixels.height), 8, 0, CGColorSpace::deviceRGB(),
                static_cast<std::uint32_t>(CGImageAlphaInfo::premultipliedFirst) | CGBitmapInfo::byteOrder32Big);
            if (context) {
                context->draw(*decoded, CGRect::fromXYWH(0, 0, pixels.width, pixels.height));
                if (auto resampled = context->makeImage())
                    image = UIImage(*resampled, scale);
            }
        }
    }
    if (image) {
        std::lock_guard lock(mutex_);
        images_.emplace(key, *image);
    }
    return image;
}

std::size_t ImageCache::count() const
{
    std::lock_guard lock(mutex_);
    return images_.size();
}

void ImageCache::removeAll()
{
    std::lock_guard lock(mutex_);
    images_.clear();
}

} // namespace platform
