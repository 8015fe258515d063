#include "platform/ui/sdl/SDLWindow.hpp"

#include "platform/foundation/DeviceProfile.hpp"
#include "platform/foundation/NotificationCenter.hpp"
#include "platform/foundation/Printable.hpp"
#include "platform/runloop/RunLoop.hpp"
#include "platform/ui/app/UIApplication.hpp"
#include "platform/ui/core/UIWindow.hpp"
#include "platform/ui/sdl/DesktopScale.hpp"
#include "platform/ui/sdl/UIApplicationMain.hpp"

#include <SDL.h>
#include <SDL_syswm.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <poll.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xutil.h>
#endif

namespace platform {

namespace {

constexpr auto frameInterval = std::chrono::microseconds(16'667);
// How far one notch of the wheel moves the content, in points (a touchpad's smooth scroll
// reports fractions of a notch).
constexpr double pointsPerWheelNotch = 48;

SDL_Texture* makeStreamingTexture(SDL_Renderer* renderer, int width, int height)
{
    return SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
}

SDLWindow::TextureMaker textureMaker = &makeStreamingTexture;

} // namespace

void SDLWindow::setTextureMakerForTesting(TextureMaker maker) { textureMaker = maker ? maker : &makeStreamingTexture; }

bool SDLWindow::connectDisplay(std::string& error)
{
    // The first click into an unfocused window is a touch like any other.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Every frame is drawn on the CPU and only its picture is handed to the window, so a GPU
    // renderer gains nothing; on a machine without a GPU it loads a software OpenGL (tens of
    // megabytes and a fifth of a second at start-up). SDL's software renderer is the default;
    // SDL's own environment variables (SDL_RENDER_DRIVER, SDL_FRAMEBUFFER_ACCELERATION) still
    // choose another. Without the second, SDL would open a hidden OpenGL window to probe
    // whether to put the window surface on OpenGL.
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    // Initialised once and kept: quitting SDL's video would unload the X libraries it
    // opened, and the caches they keep could no longer be told apart from our own leaks.
    static bool initialised = false;
    if (!initialised && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return false;
    }
    initialised = true;
    return true;
}

std::unique_ptr<SDLWindow> SDLWindow::open(const std::string& title, std::string& error)
{
    if (!connectDisplay(error))
        return nullptr;
    const DeviceProfile profile = DeviceProfile::current();
    const DesktopScale desktop = DesktopScale::read();
    if (desktop.problem)
        std::fprintf(stderr, "riddles: %s\n", desktop.problem->c_str());
    SDL_Rect usable {};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0)
        usable = {};
    WindowSize size = openingSize(profile.screenWidth, profile.screenHeight, desktop.scale, usable.w, usable.h);
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
        size.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (!window) {
        error = SDL_GetError();
        return nullptr;
    }
    // A video driver that scales window units itself (Wayland's) already gives each unit
    // the desktop's pixels: there the window opens at one unit per point.
    int units = 0, pixels = 0, unused = 0;
    SDL_GetWindowSize(window, &units, &unused);
    SDL_GetWindowSizeInPixels(window, &pixels, &unused);
    double unitsPerPoint = desktop.scale;
    if (pixels > units && desktop.scale != 1) {
        unitsPerPoint = 1;
        size = openingSize(profile.screenWidth, profile.screenHeight, 1, usable.w, usable.h);
        SDL_SetWindowSize(window, size.width, size.height);
    }
    // Half the phone's size at the desktop's scale: smaller, labels cannot be read and
    // buttons hardly hit. Never more than the size it opened at, on a display too small for that.
    SDL_SetWindowMinimumSize(window, std::min(size.width, static_cast<int>(std::lround(profile.screenWidth * unitsPerPoint / 2))),
        std::min(size.height, static_cast<int>(std::lround(profile.screenHeight * unitsPerPoint / 2))));
    // The window stays hidden until show() puts it on screen with its first frame in it.
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    if (!renderer)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        error = SDL_GetError();
        SDL_DestroyWindow(window);
        return nullptr;
    }
    return std::unique_ptr<SDLWindow>(new SDLWindow(window, renderer));
}

SDLWindow::SDLWindow(SDL_Window* window, SDL_Renderer* renderer)
    : window_(window)
    , renderer_(renderer)
    , surface_(1, 1, 1)
    , pointWidth_(DeviceProfile::current().screenWidth)
    , pointHeight_(DeviceProfile::current().screenHeight)
{
    updateGeometry();
    SDL_RendererInfo info;
    presentsPartially_ = SDL_GetRendererInfo(renderer_, &info) == 0 && info.name && std::strcmp(info.name, "software") == 0;
    SDL_SysWMinfo system;
    SDL_VERSION(&system.version);
#if defined(SDL_VIDEO_DRIVER_X11)
    if (SDL_GetWindowWMInfo(window_, &system) && system.subsystem == SDL_SYSWM_X11 && system.info.x11.display) {
        displayConnection_ = std::make_unique<DisplayConnection>(*this, ConnectionNumber(system.info.x11.display));
        RunLoop::main().addWaitSource(displayConnection_.get());
    }
#endif
    // Images made for the screen are made at the whole number of pixels per point that the
    // window shows at first (at least one), or the next one up: at 1.5 they are drawn a
    // little smaller than made, never enlarged.
    DeviceProfile profile = DeviceProfile::current();
    profile.scale = std::clamp(std::ceil(surface_.scale() - 0.01), 1.0, DesktopScale::largest);
    DeviceProfile::setCurrent(profile);
}

SDLWindow::~SDLWindow()
{
    if (displayConnection_)
        RunLoop::main().removeWaitSource(displayConnection_.get());
    if (texture_)
        SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    // SDL's video stays initialised until the process ends (see open()).
}

// ---- geometry ----

void SDLWindow::updateGeometry()
{
    int drawableWidth = 0, drawableHeight = 0;
    SDL_GetRendererOutputSize(renderer_, &drawableWidth, &drawableHeight);
    const auto [content, scale] = placeContent(drawableWidth, drawableHeight, pointWidth_, pointHeight_);
    const int width = content.width, height = content.height;
    if (texture_ && content.width == content_.width && content.height == content_.height) {
        // Moved within a resized window: the bars and the whole picture are drawn anew there.
        if (content.x != content_.x || content.y != content_.y)
            exposed_ = true;
        content_ = content;
        return;
    }
    content_ = content;
    surface_.resize(width, height, scale);
    if (texture_)
        SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    makeTexture();
    exposed_ = true;
}

bool SDLWindow::makeTexture()
{
    texture_ = textureMaker(renderer_, content_.width, content_.height);
    if (texture_) {
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
        // Whatever the window showed before, the new texture holds nothing yet.
        exposed_ = true;
        return true;
    }
    if (!saidTextureRefused_) {
        saidTextureRefused_ = true;
        std::fprintf(stderr, "riddles: the window cannot show the game: the renderer refused a picture of %d × %d pixels (%s)\n",
            content_.width, content_.height, printable(SDL_GetError()).c_str());
    }
    return false;
}

void SDLWindow::keepAspect()
{
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    if (width <= 0 || height <= 0 || SDL_GetWindowFlags(window_) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN))
        return;
    const double aspect = pointWidth_ / pointHeight_;
    // Follow the side the user changed most; the content is letterboxed meanwhile.
    int wantedWidth = width, wantedHeight = static_cast<int>(std::lround(width / aspect));
    if (std::abs(wantedHeight - height) > std::abs(static_cast<int>(std::lround(height * aspect)) - width)) {
        wantedWidth = static_cast<int>(std::lround(height * aspect));
        wantedHeight = height;
    }
    // The minimum is a hint that a desktop without a window manager (or a program moving
    // windows) passes over: below it, the window grows back.
    int minimumWidth = 0, minimumHeight = 0;
    minimumSize(minimumWidth, minimumHeight);
    if (wantedWidth < minimumWidth || wantedHeight < minimumHeight) {
        wantedWidth = minimumWidth;
        wantedHeight = minimumHeight;
    }
    if (std::abs(wantedWidth - width) <= 1 && std::abs(wantedHeight - height) <= 1) {
        // Granted: the same size may be asked for again after a later resize.
        requestedWidth_ = requestedHeight_ = 0;
        return;
    }
    // A window manager that refuses the size keeps its own; ask once per size.
    if (wantedWidth == requestedWidth_ && wantedHeight == requestedHeight_)
        return;
    requestedWidth_ = wantedWidth;
    requestedHeight_ = wantedHeight;
    SDL_SetWindowSize(window_, wantedWidth, wantedHeight);
}

SDLWindow::WindowSize SDLWindow::openingSize(double pointWidth, double pointHeight, double scale, int usableWidth,
    int usableHeight)
{
    double fit = scale;
    if (usableWidth > 0 && usableHeight > 0)
        fit = std::min({ scale, 0.95 * usableWidth / pointWidth, 0.95 * usableHeight / pointHeight });
    return { std::max(1, static_cast<int>(std::lround(pointWidth * fit))),
        std::max(1, static_cast<int>(std::lround(pointHeight * fit))) };
}

void SDLWindow::minimumSize(int& width, int& height) const { SDL_GetWindowMinimumSize(window_, &width, &height); }

SDLWindow::Placement SDLWindow::placeContent(int drawableWidth, int drawableHeight, double pointWidth, double pointHeight)
{
    drawableWidth = std::max(1, drawableWidth);
    drawableHeight = std::max(1, drawableHeight);
    const double scale = std::min(drawableWidth / pointWidth, drawableHeight / pointHeight);
    const int width = std::clamp(static_cast<int>(std::lround(pointWidth * scale)), 1, drawableWidth);
    const int height = std::clamp(static_cast<int>(std::lround(pointHeight * scale)), 1, drawableHeight);
    return { { (drawableWidth - width) / 2, (drawableHeight - height) / 2, width, height }, scale };
}

CGPoint SDLWindow::contentPoint(const Placement& placement, int x, int y, int windowWidth, int windowHeight,
    int drawableWidth, int drawableHeight)
{
    const double pixelX = x * static_cast<double>(std::max(1, drawableWidth)) / std::max(1, windowWidth);
    const double pixelY = y * static_cast<double>(std::max(1, drawableHeight)) / std::max(1, windowHeight);
    return { (pixelX - placement.rect.x) / placement.scale, (pixelY - placement.rect.y) / placement.scale };
}

CGPoint SDLWindow::pointFromWindow(int x, int y) const
{
    int windowWidth = 1, windowHeight = 1, drawableWidth = 1, drawableHeight = 1;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    SDL_GetRendererOutputSize(renderer_, &drawableWidth, &drawableHeight);
    return contentPoint({ content_, surface_.scale() }, x, y, windowWidth, windowHeight, drawableWidth, drawableHeight);
}

// ---- running ----

void SDLWindow::runOnce(Duration maxWait)
{
    SDL_Event event;
    while (!closed_ && SDL_PollEvent(&event))
        handleEvent(event);
    if (closed_)
        return;
    if (untilNextFrame() == Duration::zero())
        drawFrame();
    // A window still animating after this frame wants the next one soon, and nothing else
    // would wake the loop for it: animations schedule only their end.
    RunLoop::main().runOnce(std::min(maxWait, untilNextFrame()));
}

Duration SDLWindow::untilNextFrame() const
{
    const auto window = keyWindow();
    if (!window || !(window->needsDisplay() || exposed_)
        || SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN))
        return Duration::max();
    const auto since = std::chrono::steady_clock::now() - lastFrame_;
    return since >= frameInterval ? Duration::zero() : std::chrono::duration_cast<Duration>(frameInterval - since);
}

void SDLWindow::run()
{
    // With the X connection watched, the loop sleeps until there is something to do.
    const Duration idle = displayConnection_ ? Duration(std::chrono::seconds(1)) : Duration(std::chrono::milliseconds(8));
    while (!closed_)
        runOnce(idle);
}

void SDLWindow::DisplayConnection::prepare(std::vector<pollfd>& descriptors, Duration& wait)
{
    // Reading the connection (drawing waits for the server's answers) may have queued
    // events that the descriptor no longer announces: take them in and don't sleep.
    SDL_PumpEvents();
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT))
        wait = Duration::zero();
    wait = std::min(wait, owner_.untilNextFrame());
    descriptors.push_back({ descriptor_, POLLIN, 0 });
}

void SDLWindow::show()
{
    if (shown_)
        return;
    // The first frame is drawn and presented while the window is hidden. That reaches no
    // display (X11 keeps no pixels of a window that is not on screen), but the renderer's
    // first present, which sets up the window's buffer and can take tens of milliseconds,
    // is done before the window shows. On X11 the frame is also the window's background
    // while it is put on screen: the server paints that as it maps the window, so no look
    // at the window finds it empty, however late this process gets to present again on a
    // busy machine.
    const bool drawn = drawFrame();
    if (drawn)
        setFrameAsBackground(true);
    // On X11 this returns once the server has put the window on screen; the same frame,
    // presented again, follows at once, before the loop takes in any event.
    SDL_ShowWindow(window_);
    shown_ = true;
    if (!drawn)
        return;
    presentWhole();
    setFrameAsBackground(false);
    presentedFirstFrame_ = true;
    NotificationCenter::defaultCenter().post(firstFramePresentedNotification);
}

void SDLWindow::raise()
{
    SDL_RestoreWindow(window_);
    SDL_RaiseWindow(window_);
}

void SDLWindow::close()
{
    if (closed_)
        return;
    closed_ = true;
    if (touching_)
        sendTouch(UITouch::Phase::cancelled, 0, 0);
    UIApplication::shared().terminate();
}

// ---- drawing ----

std::shared_ptr<UIWindow> SDLWindow::keyWindow() const
{
    UIWindow* window = UIWindow::keyWindow();
    return window ? std::static_pointer_cast<UIWindow>(window->sharedFromThis()) : nullptr;
}

bool SDLWindow::drawFrame()
{
    auto window = keyWindow();
    if (!window)
        return false;
    lastFrame_ = std::chrono::steady_clock::now();
    if (!texture_ && !makeTexture()) {
        // Nothing can reach the display. The frame is drawn all the same, so that what was
        // waiting for it is no longer due and the loop sleeps as after any frame, instead
        // of turning without pause; a later frame tries the texture again and, once there
        // is one, shows the whole window.
        exposed_ = false;
        surface_.draw(*window);
        return false;
    }
    const bool whole = exposed_;
    exposed_ = false;
    if (whole)
        surface_.drawWhole(*window);
    else
        surface_.draw(*window);
    present(whole);
    if (!presentedFirstFrame_ && shown_) {
        presentedFirstFrame_ = true;
        NotificationCenter::defaultCenter().post(firstFramePresentedNotification);
    }
    return true;
}

void SDLWindow::present(bool whole)
{
    const DamageRegion& redrawn = surface_.redrawnArea();
    if (!whole && redrawn.isEmpty())
        return; // nothing on screen changed
    for (const platform::PixelRect& rect : redrawn.rects()) {
        const SDL_Rect area { rect.x, rect.y, rect.width, rect.height };
        SDL_UpdateTexture(texture_, &area, surface_.data() + static_cast<std::size_t>(rect.y) * surface_.stride() + rect.x * 4,
            surface_.stride());
    }
    if (whole || !presentsPartially_) {
        presentWhole();
        ++presentedFrames_;
        return;
    }
    // The window's surface still shows the last frame: copy the changed rectangles into it
    // and hand only those to the display.
    std::vector<SDL_Rect> shown;
    const double scaleX = static_cast<double>(content_.width) / surface_.pixelWidth();
    const double scaleY = static_cast<double>(content_.height) / surface_.pixelHeight();
    for (const platform::PixelRect& rect : redrawn.rects()) {
        const SDL_Rect source { rect.x, rect.y, rect.width, rect.height };
        const int left = content_.x + static_cast<int>(std::floor(rect.x * scaleX));
        const int top = content_.y + static_cast<int>(std::floor(rect.y * scaleY));
        const SDL_Rect target { left, top, content_.x + static_cast<int>(std::ceil(rect.maxX() * scaleX)) - left,
            content_.y + static_cast<int>(std::ceil(rect.maxY() * scaleY)) - top };
        SDL_RenderCopy(renderer_, texture_, &source, &target);
        shown.push_back(target);
    }
    SDL_RenderFlush(renderer_);
    SDL_UpdateWindowSurfaceRects(window_, shown.data(), static_cast<int>(shown.size()));
    ++presentedFrames_;
}

void SDLWindow::presentWhole()
{
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const SDL_Rect target { content_.x, content_.y, content_.width, content_.height };
    SDL_RenderCopy(renderer_, texture_, nullptr, &target);
    SDL_RenderPresent(renderer_);
}

void SDLWindow::setFrameAsBackground(bool frame)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo system;
    SDL_VERSION(&system.version);
    if (!SDL_GetWindowWMInfo(window_, &system) || system.subsystem != SDL_SYSWM_X11 || !system.info.x11.display)
        return;
    Display* display = system.info.x11.display;
    const ::Window window = system.info.x11.window;
    if (!frame) {
        // Later frames are the game's to present: an exposed part shows nothing old.
        XSetWindowBackgroundPixmap(display, window, None);
        XFlush(display);
        return;
    }
    // The frame's pixels are native 0xAARRGGBB words, which a true-colour visual of 24 bits
    // or more, stored in 32 bits a pixel, takes as they are.
    XWindowAttributes attributes {};
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.depth < 24 || !attributes.visual
        || attributes.visual->red_mask != 0xFF0000 || attributes.visual->green_mask != 0xFF00
        || attributes.visual->blue_mask != 0xFF)
        return;
    XImage* image = XCreateImage(display, attributes.visual, static_cast<unsigned>(attributes.depth), ZPixmap, 0,
        const_cast<char*>(reinterpret_cast<const char*>(surface_.data())), static_cast<unsigned>(surface_.pixelWidth()),
        static_cast<unsigned>(surface_.pixelHeight()), 32, surface_.stride());
    if (!image)
        return;
    if (image->bits_per_pixel == 32) {
        image->byte_order = SDL_BYTEORDER == SDL_BIG_ENDIAN ? MSBFirst : LSBFirst;
        const Pixmap background = XCreatePixmap(display, window, static_cast<unsigned>(attributes.width),
            static_cast<unsigned>(attributes.height), static_cast<unsigned>(attributes.depth));
        GC context = XCreateGC(display, background, 0, nullptr);
        // Black beside the content, as presented.
        XSetForeground(display, context, 0);
        XFillRectangle(display, background, context, 0, 0, static_cast<unsigned>(attributes.width),
            static_cast<unsigned>(attributes.height));
        XPutImage(display, background, context, image, 0, 0, content_.x, content_.y,
            static_cast<unsigned>(surface_.pixelWidth()), static_cast<unsigned>(surface_.pixelHeight()));
        XFreeGC(display, context);
        // The window keeps the picture as long as it is its background.
        XSetWindowBackgroundPixmap(display, window, background);
        XFreePixmap(display, background);
    }
    image->data = nullptr; // the surface's own pixels
    XDestroyImage(image);
#else
    (void)frame;
#endif
}

std::optional<CGImage> SDLWindow::readFrame() const
{
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0 || width <= 0 || height <= 0)
        return std::nullopt;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4) != 0)
        return std::nullopt;
    for (auto& pixel : pixels)
        pixel |= 0xFF000000u; // the screen has no alpha of its own
    return CGImage::make(width, height, std::move(pixels));
}

// ---- events ----

void SDLWindow::sendTouch(UITouch::Phase phase, int x, int y)
{
    auto window = keyWindow();
    const CGPoint point = pointFromWindow(x, y);
    if (phase == UITouch::Phase::began)
        touching_ = true;
    else if (!touching_)
        return;
    if (phase == UITouch::Phase::ended || phase == UITouch::Phase::cancelled)
        touching_ = false;
    if (window)
        window->sendTouch(phase, phase == UITouch::Phase::cancelled && window->currentTouch()
                ? window->currentTouch()->locationInWindow()
                : point);
}

void SDLWindow::handleEvent(const SDL_Event& event)
{
    UIApplication& application = UIApplication::shared();
    switch (event.type) {
    case SDL_QUIT:
        close();
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            close();
            break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            application.becomeActive();
            exposed_ = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            if (touching_)
                sendTouch(UITouch::Phase::cancelled, 0, 0);
            application.resignActive();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            if (touching_)
                sendTouch(UITouch::Phase::cancelled, 0, 0);
            application.enterBackground();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            keepAspect();
            updateGeometry();
            // A resized window's surface holds none of the frame shown before.
            exposed_ = true;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            exposed_ = true;
            break;
        default:
            break;
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT)
            sendTouch(UITouch::Phase::began, event.button.x, event.button.y);
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.state & SDL_BUTTON_LMASK)
            sendTouch(UITouch::Phase::moved, event.motion.x, event.motion.y);
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT)
            sendTouch(UITouch::Phase::ended, event.button.x, event.button.y);
        break;
    case SDL_MOUSEWHEEL: {
        // SDL counts up (away from the user) and right as positive; a flipped wheel reports
        // the opposite. Scrolling up shows content further up: the offset goes down.
        const double sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
        const CGPoint delta { sign * event.wheel.preciseX * pointsPerWheelNotch,
            -sign * event.wheel.preciseY * pointsPerWheelNotch };
        if (auto window = keyWindow())
            window->scrollWheel(pointFromWindow(event.wheel.mouseX, event.wheel.mouseY), delta);
        break;
    }
    case SDL_KEYDOWN:
        if (auto window = keyWindow(); window && !event.key.repeat)
            window->pressKey(SDL_GetKeyName(event.key.keysym.sym));
        break;
    default:
        break;
    }
}

} // namespace platform
