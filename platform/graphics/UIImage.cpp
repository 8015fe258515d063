#include "platform/graphics/UIImage.hpp"

#include "platform/graphics/CGContext.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace platform {

UIImage::UIImage(CGImage image, CGFloat scale, UIImageRenderingMode mode)
    : image_(std::move(image))
    , scale_(scale > 0 ? scale : 1)
    , mode_(mode)
{
}

namespace {

// The images read from files that some copy still uses, by file and scale.
std::map<std::pair<std::string, CGFloat>, CGImage> decodedFiles;
std::mutex decodedFilesMutex;

} // namespace

std::optional<UIImage> UIImage::fromFile(const std::filesystem::path& path, CGFloat scale)
{
    if (!(scale > 0))
        scale = 1;
    const auto key = std::make_pair(path.lexically_normal().string(), scale);
    {
        std::lock_guard lock(decodedFilesMutex);
        std::erase_if(decodedFiles, [](const auto& entry) { return entry.second.ownsPixelsAlone(); });
        if (auto found = decodedFiles.find(key); found != decodedFiles.end())
            return UIImage(found->second, scale);
    }
    std::optional<CGImage> image;
    if (path.extension() == ".svg") {
        std::ifstream stream(path, std::ios::binary);
        Data data((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
        image = CGImage::fromSVGAtScale(data, scale);
    } else {
        image = CGImage::fromPNGFile(path);
    }
    if (!image)
        return std::nullopt;
    std::lock_guard lock(decodedFilesMutex);
    decodedFiles.emplace(key, *image);
    return UIImage(*image, scale);
}

UIImage UIImage::withTintColor(const UIColor& color) const
{
    if (image_.isEmpty())
        return UIImage(image_, scale_, UIImageRenderingMode::alwaysOriginal);
    auto rgba = color.cgColor().rgba();
    auto unit = [](CGFloat v) { return std::isnan(v) ? 0.0 : std::clamp(v, 0.0, 1.0); };
    CGFloat r = unit(rgba[0]), g = unit(rgba[1]), b = unit(rgba[2]), a = unit(rgba[3]);
    std::vector<std::uint32_t> pixels = image_.pixels();
    for (std::uint32_t& pixel : pixels) {
        CGFloat alpha = a * static_cast<CGFloat>(pixel >> 24) / 255;
        auto byte = [](CGFloat v) { return static_cast<std::uint32_t>(std::lround(v * 255)); };
        pixel = byte(alpha) << 24 | byte(r * alpha) << 16 | byte(g * alpha) << 8 | byte(b * alpha);
    }
    return UIImage(*CGImage::make(image_.width(), image_.height(), std::move(pixels)), scale_,
        UIImageRenderingMode::alwaysOriginal);
}

void UIImage::draw(CGContext& context, const CGRect& rect) const
{
    CGRect r = rect.standardized();
    context.saveGState();
    context.translateBy(0, r.minY() + r.maxY());
    context.scaleBy(1, -1);
    context.draw(image_, r);
    context.restoreGState();
}

} // namespace platform
