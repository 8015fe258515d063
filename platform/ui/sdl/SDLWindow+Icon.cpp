// The window's icon: one SVG drawn at each size a desktop shows icons at, so that no size
// is a blurred copy of another.

#include "platform/ui/sdl/SDLWindow.hpp"

#include "platform/graphics/CGImage.hpp"

#include <SDL.h>
#include <SDL_syswm.h>
#include <algorithm>

namespace platform {

namespace {

// The desktop's colour words are ARGB without premultiplied alpha.
std::uint32_t straightAlpha(std::uint32_t premultiplied)
{
    const std::uint32_t alpha = premultiplied >> 24;
    if (alpha == 0 || alpha == 255)
        return alpha == 0 ? 0 : premultiplied;
    const auto channel = [&](int shift) {
        const std::uint32_t value = (premultiplied >> shift) & 0xFF;
        return std::min<std::uint32_t>(255, (value * 255 + alpha / 2) / alpha) << shift;
    };
    return (alpha << 24) | channel(16) | channel(8) | channel(0);
}

} // namespace

const std::vector<int>& SDLWindow::iconSizes()
{
    static const std::vector<int> sizes { 16, 32, 48, 64, 128, 256 };
    return sizes;
}

bool SDLWindow::setIcon(const std::filesystem::path& svgFile)
{
    std::vector<CGImage> pictures;
    for (const int size : iconSizes()) {
        auto picture = CGImage::fromSVGFile(svgFile, CGSize { static_cast<double>(size), static_cast<double>(size) });
        if (!picture)
            return false;
        pictures.push_back(std::move(*picture));
    }
    // SDL takes one picture, the largest; other desktops than X11 get that one.
    const CGImage& largest = pictures.back();
    std::vector<std::uint32_t> pixels(largest.pixels().size());
    std::transform(largest.pixels().begin(), largest.pixels().end(), pixels.begin(), straightAlpha);
    if (SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), largest.width(), largest.height(), 32,
            largest.width() * 4, SDL_PIXELFORMAT_ARGB8888)) {
        SDL_SetWindowIcon(window_, surface);
        SDL_FreeSurface(surface);
    }
#if defined(SDL_VIDEO_DRIVER_X11)
    // On X11 the window carries every size (_NET_WM_ICON: width, height, then the pixels,
    // for each picture in turn; Xlib hands 32-bit items over as longs).
    SDL_SysWMinfo system;
    SDL_VERSION(&system.version);
    if (SDL_GetWindowWMInfo(window_, &system) && system.subsystem == SDL_SYSWM_X11 && system.info.x11.display) {
        std::vector<unsigned long> words;
        for (const CGImage& picture : pictures) {
            words.push_back(static_cast<unsigned long>(picture.width()));
            words.push_back(static_cast<unsigned long>(picture.height()));
            for (const std::uint32_t pixel : picture.pixels())
                words.push_back(straightAlpha(pixel));
        }
        Display* display = system.info.x11.display;
        const Atom icon = XInternAtom(display, "_NET_WM_ICON", False);
        XChangeProperty(display, system.info.x11.window, icon, XA_CARDINAL, 32, PropModeReplace,
            reinterpret_cast<const unsigned char*>(words.data()), static_cast<int>(words.size()));
        XFlush(display);
    }
#endif
    return true;
}

} // namespace platform
