#pragma once

#include "platform/graphics/CGImage.hpp"
#include "platform/ui/core/DamageRegion.hpp"

#include <cstdint>
#include <optional>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace platform {

class UIWindow;

// The pixels a window is drawn into: a Cairo image surface of premultiplied ARGB32
// (native-endian 0xAARRGGBB, rows top to bottom, `stride()` bytes apart) and the scale
// from window points to its pixels. Both backends draw through it: the SDL window
// uploads the pixels to a texture, the headless screen hands them out as images.
// Owned by its backend; main thread.
class WindowSurface {
public:
    // ---- creation ----
    // Sides below one pixel count as one.
    WindowSurface(int pixelWidth, int pixelHeight, double scale);
    ~WindowSurface();
    WindowSurface(const WindowSurface&) = delete;
    WindowSurface& operator=(const WindowSurface&) = delete;

    // ---- geometry ----
    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }
    int stride() const;
    double scale() const { return scale_; }
    // Changes the size and scale; the next draw fills the new pixels.
    void resize(int pixelWidth, int pixelHeight, double scale);

    // ---- drawing ----
    // Draws the window when it needs display (something changed, an animation runs, the
    // surface was resized or last showed another window). Returns whether it drew.
    bool drawIfNeeded(UIWindow& window);
    // Draws the window now: only what changed since the last frame when the pixels hold
    // the last frame of this window, else the whole window. Returns whether animations
    // still run.
    bool draw(UIWindow& window);
    // Draws the whole window now, whatever the pixels hold.
    bool drawWhole(UIWindow& window);
    // The pixels the last draw changed (the whole surface after a whole draw).
    const DamageRegion& redrawnArea() const { return redrawn_; }
    // How many frames were drawn so far.
    int frameCount() const { return frames_; }
    // The pixels as drawn last.
    const std::uint8_t* data() const;
    std::optional<CGImage> image() const;

private:
    void allocate();

    int width_;
    int height_;
    double scale_;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cairo_ = nullptr;
    int frames_ = 0;
    DamageRegion redrawn_ { {} };
    bool resized_ = true;
    const UIWindow* lastWindow_ = nullptr; // identity only, never dereferenced
};

} // namespace platform
