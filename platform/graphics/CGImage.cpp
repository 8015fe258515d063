#include "platform/graphics/CGImage.hpp"

#include <cairo.h>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <librsvg/rsvg.h>

namespace platform {

namespace {

std::optional<Data> readFile(const std::filesystem::path& path)
{
    std::ifstream stream(path, std::ios::binary);
    if (!stream)
        return std::nullopt;
    return Data(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

struct ReadState {
    const Data* data;
    std::size_t offset;
};

cairo_status_t readFromData(void* closure, unsigned char* out, unsigned int length)
{
    auto* state = static_cast<ReadState*>(closure);
    if (state->offset + length > state->data->size())
        return CAIRO_STATUS_READ_ERROR;
    std::memcpy(out, state->data->data() + state->offset, length);
    state->offset += length;
    return CAIRO_STATUS_SUCCESS;
}

cairo_status_t writeToData(void* closure, const unsigned char* bytes, unsigned int length)
{
    static_cast<Data*>(closure)->insert(static_cast<Data*>(closure)->end(), bytes, bytes + length);
    return CAIRO_STATUS_SUCCESS;
}

struct SvgHandle {
    RsvgHandle* handle = nullptr;
    explicit SvgHandle(const Data& data)
    {
        if (!data.empty())
            handle = rsvg_handle_new_from_data(data.data(), data.size(), nullptr);
    }
    ~SvgHandle()
    {
        if (handle)
            g_object_unref(handle);
    }
    SvgHandle(const SvgHandle&) = delete;
    SvgHandle& operator=(const SvgHandle&) = delete;
};

std::optional<CGSize> intrinsicSize(RsvgHandle* handle)
{
    gdouble width = 0, height = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height)) {
        // No absolute size: fall back to the view box.
        gboolean hasWidth = false, hasHeight = false, hasViewBox = false;
        RsvgLength w, h;
        RsvgRectangle viewBox;
        rsvg_handle_get_intrinsic_dimensions(handle, &hasWidth, &w, &hasHeight, &h, &hasViewBox, &viewBox);
        if (!hasViewBox)
            return std::nullopt;
        width = viewBox.width;
        height = viewBox.height;
    }
    if (!(width > 0) || !(height > 0))
        return std::nullopt;
    return CGSize {width, height};
}

} // namespace

CGImage::CGImage()
    : pixels_(std::make_shared<const std::vector<std::uint32_t>>())
{
}

CGImage::CGImage(int width, int height, std::shared_ptr<const std::vector<std::uint32_t>> pixels)
    : width_(width)
    , height_(height)
    , pixels_(std::move(pixels))
{
}

std::optional<CGImage> CGImage::make(int width, int height, std::vector<std::uint32_t> pixels)
{
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return std::nullopt;
    return CGImage(width, height, std::make_shared<const std::vector<std::uint32_t>>(std::move(pixels)));
}

std::optional<CGImage> CGImage::fromCairoSurface(cairo_surface_t* surface)
{
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
        return std::nullopt;
    cairo_surface_flush(surface);
    int width = cairo_image_surface_get_width(surface);
    int height = cairo_image_surface_get_height(surface);
    int stride = cairo_image_surface_get_stride(surface);
    cairo_format_t format = cairo_image_surface_get_format(surface);
    const unsigned char* bytes = cairo_image_surface_get_data(surface);
    if (width <= 0 || height <= 0 || !bytes || (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24))
        return std::nullopt;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    for (int row = 0; row < height; ++row) {
        const auto* source = reinterpret_cast<const std::uint32_t*>(bytes + static_cast<std::size_t>(row) * stride);
        for (int column = 0; column < width; ++column) {
            std::uint32_t value = source[column];
            pixels[static_cast<std::size_t>(row) * width + column] = format == CAIRO_FORMAT_RGB24 ? (value | 0xFF000000u) : value;
        }
    }
    return make(width, height, std::move(pixels));
}

std::optional<CGImage> CGImage::fromPNG(const Data& data)
{
    ReadState state {&data, 0};
    cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(readFromData, &state);
    auto image = fromCairoSurface(surface);
    cairo_surface_destroy(surface);
    return image;
}

std::optional<CGImage> CGImage::fromPNGFile(const std::filesystem::path& path)
{
    auto data = readFile(path);
    return data ? fromPNG(*data) : std::nullopt;
}

std::optional<CGSize> CGImage::svgIntrinsicSize(const Data& data)
{
    SvgHandle svg(data);
    if (!svg.handle)
        return std::nullopt;
    return intrinsicSize(svg.handle);
}

namespace {

// The document drawn to fill the pixel size, straight into the image's own pixels.
std::optional<CGImage> renderSVG(RsvgHandle* handle, CGSize size)
{
    const int width = static_cast<int>(std::lround(size.width));
    const int height = static_cast<int>(std::lround(size.height));
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384)
        return std::nullopt;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, 0);
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(pixels.data()), CAIRO_FORMAT_ARGB32, width, height, width * 4);
    cairo_t* cr = cairo_create(surface);
    RsvgRectangle viewport {0, 0, static_cast<double>(width), static_cast<double>(height)};
    const bool rendered = cairo_status(cr) == CAIRO_STATUS_SUCCESS && rsvg_handle_render_document(handle, cr, &viewport, nullptr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    return rendered ? CGImage::make(width, height, std::move(pixels)) : std::nullopt;
}

} // namespace

std::optional<CGImage> CGImage::fromSVG(const Data& data, std::optional<CGSize> pixelSize)
{
    SvgHandle svg(data);
    if (!svg.handle)
        return std::nullopt;
    const std::optional<CGSize> size = pixelSize ? pixelSize : intrinsicSize(svg.handle);
    return size ? renderSVG(svg.handle, *size) : std::nullopt;
}

std::optional<CGImage> CGImage::fromSVGAtScale(const Data& data, CGFloat scale)
{
    SvgHandle svg(data);
    if (!svg.handle)
        return std::nullopt;
    const std::optional<CGSize> size = intrinsicSize(svg.handle);
    return size ? renderSVG(svg.handle, CGSize { size->width * scale, size->height * scale }) : std::nullopt;
}

std::optional<CGImage> CGImage::fromSVGFile(const std::filesystem::path& path, std::optional<CGSize> pixelSize)
{
    auto data = readFile(path);
    return data ? fromSVG(*data, pixelSize) : std::nullopt;
}

cairo_surface_t* CGImage::makeCairoSurface() const
{
    // Cairo reads the pixels in place: they are 32-bit values, packed, as it expects.
    auto* bytes = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(pixels_->data()));
    return cairo_image_surface_create_for_data(bytes, CAIRO_FORMAT_ARGB32, width_, height_, width_ * 4);
}

std::optional<Data> CGImage::pngData() const
{
    if (isEmpty())
        return std::nullopt;
    cairo_surface_t* surface = makeCairoSurface();
    Data data;
    cairo_status_t status = cairo_surface_write_to_png_stream(surface, writeToData, &data);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS)
        return std::nullopt;
    return data;
}

} // namespace platform
