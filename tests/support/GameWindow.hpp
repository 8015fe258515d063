#pragma once

// The game's executable run as a player runs it, in its own window on an X display, and
// played through the X server: xdotool's pointer for clicks and drags, the server's own
// pixels for screenshots, the window manager's close message to quit. Each object owns one
// game process, started with a clean environment (no session bus, a home of its own); the
// process is killed when the object goes and has not exited.
//
// Coordinates are the window's points: the window opens at one pixel per point when the
// display is large enough (an Xvfb of 1024 × 1024 is), or at the desktop's scale the game
// is started at (Launch::pixelsPerPoint, on a display large enough for it).

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

// A picture of the window as the X server holds it: opaque 0xRRGGBB pixels, row after row.
struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t pixel(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    // Whether the rectangle (clipped to both) holds the same pixels in both pictures.
    bool sameRegion(const Screenshot& other, int x, int y, int width, int height) const;
    // Writes a PNG file; false when it cannot.
    bool writePNG(const std::filesystem::path& path) const;
};

struct WindowPoint {
    double x = 0;
    double y = 0;
};

class GameWindow {
public:
    using Clock = std::chrono::steady_clock;

    struct Launch {
        std::string executable;
        std::string display;
        // HOME, with the four XDG folders (config, data, state, cache) under it: empty for
        // a first launch, kept from an earlier game for a returning player.
        std::filesystem::path home;
        // Further variables of the game's environment (resources, audio driver, ...).
        std::map<std::string, std::string> environment;
        // Where the game's standard error goes; empty: where ours goes.
        std::filesystem::path errorLog;
        // The window's pixels per point, the desktop's scale the game is started at (set
        // GDK_SCALE in `environment` to match): clicks and moves are given in points, and
        // screenshots are of points, each the mean of its square of pixels.
        int pixelsPerPoint = 1;
    };

    // ---- creation ----
    // Starts the game; none, with the reason in `error`, when it cannot be started.
    static std::unique_ptr<GameWindow> start(const Launch& launch, std::string& error);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    pid_t pid() const { return pid_; }
    // When the game was started (just before its exec).
    Clock::time_point startTime() const { return started_; }

    // ---- the window ----
    // Waits until the game's top-level window (found by the game's process id) is on
    // screen; false at the deadline, or when the game ended first. Every later call finds
    // the window again when it has gone (SDL makes a new one for an OpenGL renderer).
    bool waitForWindow(Clock::duration timeout);
    // Waits until the game has shown (mapped) a top-level window since it was started, one
    // that is gone again included: the X server's notices of mapped windows are kept from
    // the start, so a window that was on screen for a moment is not missed. False at the
    // deadline, or when the game ended without showing one. The display is taken to be
    // the game's alone.
    bool waitForWindowShown(Clock::duration timeout);
    // The window's size in pixels.
    int width() const { return width_; }
    int height() const { return height_; }
    // What a desktop shows of the window: its title (_NET_WM_NAME, else WM_NAME), and the
    // sizes of the icon pictures it carries (_NET_WM_ICON), in pixels, in their order.
    std::string title() const;
    std::vector<std::pair<int, int>> iconSizes() const;
    std::optional<Screenshot> screenshot() const;
    // Polls screenshots until `ready` accepts one (answered), or the deadline passes
    // (none).
    std::optional<Screenshot> waitForScreen(const std::function<bool(const Screenshot&)>& ready, Clock::duration timeout,
        Clock::duration interval = std::chrono::milliseconds(50)) const;
    // Whether the game has presented a frame: a pixel of its middle row or column is not
    // black (a window shows black until it is drawn, and none of the game's screens is
    // black there). A few hundred pixels, cheap enough to poll.
    bool hasDrawn() const;

    // ---- playing ----
    // A left click at the point.
    bool click(WindowPoint point) const;
    // The mouse wheel turned `clicks` notches at the point: towards the player (the content
    // moves up, as scrolling down a page) when positive, away when negative.
    bool scroll(WindowPoint point, int clicks) const;
    // Each stroke in turn: the left button pressed at its first point, moved through the
    // others with `pause` between moves (as a finger moves), and released at its last.
    bool draw(const std::vector<std::vector<WindowPoint>>& strokes, std::chrono::milliseconds pause = std::chrono::milliseconds(4)) const;
    // Asks the game to quit as a window manager does (the window's close message).
    bool requestClose() const;
    // Waits for the game to end; its exit status, or none at the deadline or when it was
    // killed by a signal.
    std::optional<int> waitForExit(Clock::duration timeout);
    bool hasExited() const { return exited_; }

    // ---- measuring ----
    // The game's peak resident memory so far (VmHWM), in bytes; none once it has ended.
    std::optional<std::size_t> peakResidentBytes() const;
    // The processor time the game has used so far, all its threads, user and system, in
    // seconds (the kernel counts it in ticks, usually 10 ms); none once it has ended.
    std::optional<double> processorSeconds() const;
    // Watches the window for `span` of wall time and answers how many frames the game
    // presented in it per second: bursts of drawing into the window, as the X server's
    // DAMAGE extension reports them (drawing less than 4 ms after the last is the same
    // frame). None without the extension or the window.
    std::optional<double> framesPerSecond(Clock::duration span) const;

private:
    GameWindow(pid_t pid, Clock::time_point started, void* display, int pixelsPerPoint);
    // The root window's pixel of a point of the window.
    std::string rootX(double x) const;
    std::string rootY(double y) const;
    // The game's mapped top-level window, found again when the one held has gone.
    bool findWindow() const;
    bool pollExit();
    // Reads the X server's notices that have arrived, noting a mapped top-level window.
    void readNotices();
    bool runXdotool(const std::vector<std::string>& arguments) const;

    pid_t pid_;
    Clock::time_point started_;
    void* display_; // Display*
    int pixelsPerPoint_;
    mutable unsigned long window_ = 0;
    mutable int rootX_ = 0;
    mutable int rootY_ = 0;
    mutable int width_ = 0;
    mutable int height_ = 0;
    bool windowShown_ = false;
    bool exited_ = false;
    std::optional<int> status_;
};
