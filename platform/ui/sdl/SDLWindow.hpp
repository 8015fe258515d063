#pragma once

// The game's window on the desktop: an SDL window shaped like the phone screen of the
// device profile, showing the application's key window and driving the application.
//
// Shape: the window opens at the profile's size in points times the desktop's scale
// (DesktopScale; shrunk to fit the display), may be resized, down to half that size (where
// every screen still reads and takes a click; the window grows back to it when made
// smaller), and is brought back to the phone's aspect after a resize; the content
// is scaled to the window and centred, so the view tree keeps its size in points whatever
// the window's size. HiDPI: the drawable's size in pixels against the window's size gives
// the pixels per point.
//
// Input: the left mouse button, and a finger (which SDL also reports as the mouse), make
// one touch, sent to the key window in its points. The wheel (and a touchpad's two-finger
// scroll) scrolls the scroll view under the pointer. A key press goes to the key window by
// the key's name (UIWindow::pressKey).
//
// Life cycle: the window shown, restored or focused makes the application active; losing
// the focus makes it inactive; minimised or hidden, it is in the background; closing the
// window terminates the application.
//
// Drawing: the window comes on screen with its first frame already drawn (show()). Then a
// frame is drawn only when the key window needs display (something changed, or an
// animation runs; then at most 60 times a second) and the window is not minimised or
// hidden: what changed is rendered into a Cairo surface, those pixels are uploaded to a
// streaming texture and presented (with SDL's software renderer only the changed rectangles
// reach the display). While anything animates, a frame is due a sixtieth of a second after
// the last one, with or without input; a frame in which nothing on screen changed (a vector
// animation between two of its own frames) presents nothing. When the renderer refuses the
// texture (larger than it takes, or no memory), that is said once on standard error; the
// frame is drawn all the same and the loop keeps its pace, and the next frame that is due
// tries again (a resize, or any change on screen).
//
// Waiting: between frames the main loop sleeps until an event arrives on the connection to
// the X server, a deadline of the loop comes, one of its other wait sources wakes it, or the
// next frame is due; without an X connection (another video driver) it looks for events
// every 8 ms. With nothing to draw and nothing due it sleeps.
//
// One window per process, on the main thread.

#include "platform/graphics/CGImage.hpp"
#include "platform/graphics/CGPoint.hpp"
#include "platform/runloop/Clock.hpp"
#include "platform/runloop/RunLoop.hpp"
#include "platform/ui/core/UITouch.hpp"
#include "platform/ui/app/WindowSurface.hpp"

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace platform {

class UIWindow;

class SDLWindow {
public:
    // ---- creation ----
    // Connects to the display (SDL's video), once for the process: open() does it too, and
    // a caller may do it first to learn sooner whether there is a display. False, with SDL's
    // reason in `error`, when none can be opened.
    static bool connectDisplay(std::string& error);
    // Opens the window, hidden until show(), at the desktop's scale and installs the device
    // profile it shows (its scale). None, with SDL's reason in `error`, when no display can
    // be opened. A desktop setting that was ignored is named in one line on standard error.
    static std::unique_ptr<SDLWindow> open(const std::string& title, std::string& error);
    ~SDLWindow();
    SDLWindow(const SDLWindow&) = delete;
    SDLWindow& operator=(const SDLWindow&) = delete;

    // ---- running ----
    // Puts the window on screen with the key window's first frame already in it, so that
    // the desktop never shows it empty: open() leaves it hidden. Without a key window it
    // shows black until its first frame. Once; later calls do nothing.
    void show();
    // Handles the pending events, draws a frame when one is due, and runs the main loop
    // once, waiting at most `maxWait` (no longer than until the next frame is due, while
    // one is wanted) for its work.
    void runOnce(Duration maxWait);
    // Turns until the window is closed.
    void run();
    // Terminates the application and ends run().
    void close();
    // Brings the window to the front (restored when minimised) and asks for the focus.
    void raise();
    bool isClosed() const { return closed_; }

    // ---- the desktop's view of the window ----
    // The sizes, in pixels, at which the icon is drawn for the desktop (title bar, task
    // switcher, dock), smallest first.
    static const std::vector<int>& iconSizes();
    // Draws the SVG file at each of iconSizes() and gives those pictures to the desktop as
    // the window's icon. False, changing nothing, when the file is no SVG.
    bool setIcon(const std::filesystem::path& svgFile);
    // The smallest size the window keeps, in window units.
    void minimumSize(int& width, int& height) const;

    // ---- drawing ----
    // Draws the key window and presents it now, whether or not it changed (before show(),
    // to no display). False without a key window, or when the renderer refuses the texture
    // (the frame is drawn but not shown).
    bool drawFrame();
    // How many frames have reached the display so far (a frame in which nothing on screen
    // changed presents nothing).
    int presentedFrameCount() const { return presentedFrames_; }
    // Makes the streaming texture a frame is uploaded to (SDL_CreateTexture; none, with SDL's
    // reason set, when the renderer refuses). Tests put in one that refuses, as a renderer
    // with a small maximum texture size does; null puts SDL's back.
    using TextureMaker = SDL_Texture* (*)(SDL_Renderer* renderer, int width, int height);
    static void setTextureMakerForTesting(TextureMaker maker);
    // The frame on screen, read back from the renderer: the whole drawable, opaque.
    std::optional<CGImage> readFrame() const;
    // Pixels per point of the content, and where it lies in the drawable (pixels).
    double contentScale() const { return surface_.scale(); }
    struct PixelRect {
        int x = 0, y = 0, width = 0, height = 0;
    };
    PixelRect contentRect() const { return content_; }
    // A point of the window (SDL's window units) in the key window's points.
    CGPoint pointFromWindow(int x, int y) const;

    // The window's size when it opens (window units): the content's size in points times
    // the scale, shrunk, keeping its shape, to 95 % of the usable area when that is known
    // (sides above zero) and smaller.
    struct WindowSize {
        int width = 0, height = 0;
    };
    static WindowSize openingSize(double pointWidth, double pointHeight, double scale, int usableWidth, int usableHeight);

    // Where content of the given size in points goes in a drawable of the given size in
    // pixels: the largest area of the content's shape that fits, centred, so that a window
    // of another shape (resized, maximised) shows bars on both sides; and the pixels per
    // point. The frame is drawn there and touches are mapped back through it.
    struct Placement {
        PixelRect rect;
        double scale = 1;
    };
    static Placement placeContent(int drawableWidth, int drawableHeight, double pointWidth, double pointHeight);
    // A window position (window units; the drawable may hold more pixels than the window
    // has units, on a HiDPI screen) in the points of content placed there.
    static CGPoint contentPoint(const Placement& placement, int x, int y, int windowWidth, int windowHeight,
        int drawableWidth, int drawableHeight);

    // ---- events ----
    // Handles one SDL event as the loop does (tests feed synthetic ones).
    void handleEvent(const SDL_Event& event);

private:
    SDLWindow(SDL_Window* window, SDL_Renderer* renderer);
    void present(bool whole);
    // The texture, the whole frame, presented at the content's place (not counted: the
    // caller says whether it is a new frame).
    void presentWhole();
    // On X11: makes the frame drawn last the window's background (the bars black), or,
    // false, gives the window no background again, as SDL made it. Elsewhere nothing.
    void setFrameAsBackground(bool frame);
    // How long the loop may sleep before the next frame is due: zero when it is due now;
    // without end (the largest wait) when nothing is to be drawn.
    Duration untilNextFrame() const;
    void updateGeometry();
    // Makes the texture at the content's size; false, said once for the window, when the
    // renderer refuses it.
    bool makeTexture();
    void keepAspect();
    void sendTouch(UITouch::Phase phase, int x, int y);
    std::shared_ptr<UIWindow> keyWindow() const;

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    WindowSurface surface_;
    PixelRect content_;
    double pointWidth_;
    double pointHeight_;
    bool closed_ = false;
    bool touching_ = false;
    bool exposed_ = true;
    bool shown_ = false;
    bool presentedFirstFrame_ = false;
    bool saidTextureRefused_ = false;
    int presentedFrames_ = 0;
    int requestedWidth_ = 0;
    int requestedHeight_ = 0;
    std::chrono::steady_clock::time_point lastFrame_ {};
    // The software renderer draws into the window's own surface, which keeps its pixels
    // from frame to frame, so a frame may present only what it changed.
    bool presentsPartially_ = false;
    // Wakes the main loop when the X server sends something, or when the window's next
    // frame is due (work the loop ran before sleeping may have changed the screen); not
    // added without an X connection.
    class DisplayConnection final : public RunLoop::WaitSource {
    public:
        DisplayConnection(const SDLWindow& owner, int descriptor)
            : owner_(owner)
            , descriptor_(descriptor)
        {
        }
        void prepare(std::vector<pollfd>& descriptors, Duration& wait) override;
        void dispatch(const pollfd*, std::size_t) override { }

    private:
        const SDLWindow& owner_;
        int descriptor_;
    };
    std::unique_ptr<DisplayConnection> displayConnection_;
};

} // namespace platform
