#include "platform/ui/sdl/SDLWindow.hpp"

#include "platform/foundation/Bundle.hpp"
#include "platform/foundation/DeviceProfile.hpp"
#include "platform/foundation/FileIO.hpp"
#include "platform/ui/app/UIApplication.hpp"
#include "platform/ui/animation/CABasicAnimation.hpp"
#include "platform/ui/core/UIWindow.hpp"
#include "platform/ui/app/UIScreen.hpp"
#include "platform/ui/collections/UIScrollView.hpp"
#include "tests/support/Snapshots.hpp"
#include "tests/support/VirtualMainLoop.hpp"
#include "tests/support/XvfbServer.hpp"

#include <SDL.h>
#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <cmath>
#include <mutex>
#include <optional>
#include <poll.h>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
// Last: Xlib's macros (None, Bool, Status) would clash with names in the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

using namespace platform;

namespace {

// Counts the touches it receives, with the last location in its own space.
class TouchView : public UIView {
public:
    static std::shared_ptr<TouchView> create(const CGRect& frame) { return make<TouchView>(frame); }
    std::vector<UITouch::Phase> phases;
    CGPoint last;
    void touchesBegan(const UITouchSet& t, const UIEvent&) override { record(t); }
    void touchesMoved(const UITouchSet& t, const UIEvent&) override { record(t); }
    void touchesEnded(const UITouchSet& t, const UIEvent&) override { record(t); }
    void touchesCancelled(const UITouchSet& t, const UIEvent&) override { record(t); }

private:
    void record(const UITouchSet& t)
    {
        phases.push_back(t[0]->phase());
        last = t[0]->location(this);
    }
};

class Recorder : public UIApplicationDelegate {
public:
    std::vector<std::string> calls;
    void applicationDidBecomeActive(UIApplication&) override { calls.push_back("active"); }
    void applicationDidEnterBackground(UIApplication&) override { calls.push_back("background"); }
    void applicationWillTerminate(UIApplication&) override { calls.push_back("terminate"); }
};

SDL_Event windowEvent(SDL_WindowEventID id)
{
    SDL_Event event {};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(id);
    return event;
}

SDL_Event mouseEvent(Uint32 type, int x, int y)
{
    SDL_Event event {};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = x;
        event.motion.y = y;
        event.motion.state = SDL_BUTTON_LMASK;
    } else {
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
    }
    return event;
}

SDL_Event wheelEvent(int x, int y, float preciseY, Uint32 direction = SDL_MOUSEWHEEL_NORMAL)
{
    SDL_Event event {};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.preciseY = preciseY;
    event.wheel.y = static_cast<Sint32>(preciseY);
    event.wheel.direction = direction;
    event.wheel.mouseX = x;
    event.wheel.mouseY = y;
    return event;
}

// An SDL window on the display, with the application reset around it.
class SDLWindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        const std::string display = XvfbServer::ensureDisplay(error);
        ASSERT_FALSE(display.empty()) << "no X display for the SDL window: " << error;
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        previousProfile_ = DeviceProfile::setCurrent(std::nullopt);
        UIApplication::shared().resetForTesting();
        sdl = SDLWindow::open("test window", error);
        ASSERT_TRUE(sdl) << error;
        UIApplication::shared().finishLaunching();
    }
    void TearDown() override
    {
        window.reset();
        sdl.reset();
        UIApplication::shared().resetForTesting();
        DeviceProfile::setCurrent(previousProfile_);
    }

    VirtualMainLoop loop;
    std::unique_ptr<SDLWindow> sdl;
    std::shared_ptr<UIWindow> window;

private:
    std::optional<DeviceProfile> previousProfile_;
};

// The window on the machine's own clock, turned as run() turns it (waiting up to a second
// for an event), with nothing sending it any: a screen of a box on white.
class SDLWindowOnTheClock : public SDLWindowFixture {
protected:
    void SetUp() override
    {
        SDLWindowFixture::SetUp();
        if (HasFatalFailure())
            return;
        RunLoop::main().resetForTesting(std::make_shared<RealClock>());
        window = UIWindow::create(UIScreen::main().bounds());
        window->setBackgroundColor(UIColor::white());
        box = UIView::create(CGRect::fromXYWH(100, 200, 80, 60));
        box->setBackgroundColor(UIColor(1, 0, 1, 1));
        window->addSubview(box);
        window->makeKeyAndVisible();
    }

    struct Turns {
        int framesPresented = 0;
        int loopTurns = 0;
    };
    // Shows the first frame, drops the events the new window got from the server, then
    // turns the loop for `span` of wall time.
    Turns turnFor(std::chrono::milliseconds span)
    {
        sdl->show();
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        const int presented = sdl->presentedFrameCount();
        Turns turns;
        const auto end = std::chrono::steady_clock::now() + span;
        while (std::chrono::steady_clock::now() < end && !sdl->isClosed()) {
            sdl->runOnce(std::chrono::seconds(1));
            ++turns.loopTurns;
        }
        turns.framesPresented = sdl->presentedFrameCount() - presented;
        return turns;
    }

    std::shared_ptr<UIView> box;
};

} // namespace

TEST_F(SDLWindowOnTheClock, AnAnimationPresentsFrameAfterFrameWithNoInput)
{
    auto slide = CABasicAnimation::create("position");
    slide->toValue = CGPoint { 240, 600 };
    slide->duration = 1;
    slide->autoreverses = true;
    slide->repeatCount = 1e9;
    box->layer().addAnimation(slide, "slide", RunLoop::main().now());
    // A display shows 30 frames in half a second; this asks for most of them, not for speed.
    const Turns turns = turnFor(std::chrono::milliseconds(500));
    EXPECT_GE(turns.framesPresented, 16);
}

TEST_F(SDLWindowOnTheClock, AStillScreenPresentsNothingAndTheLoopSleeps)
{
    const Turns turns = turnFor(std::chrono::seconds(1));
    EXPECT_EQ(turns.framesPresented, 0);
    // A turn that waits for an event takes a second; a few more for what the server sends.
    EXPECT_LE(turns.loopTurns, 5);
}

TEST_F(SDLWindowOnTheClock, AResizedWindowIsDrawnAgainThoughNothingInItChanged)
{
    turnFor(std::chrono::milliseconds(0));
    const int presented = sdl->presentedFrameCount();
    // The window's surface is made anew at a new size, whether or not the content moves.
    sdl->handleEvent(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED));
    for (int turn = 0; turn < 4 && sdl->presentedFrameCount() == presented; ++turn)
        sdl->runOnce(std::chrono::milliseconds(50));
    EXPECT_EQ(sdl->presentedFrameCount(), presented + 1);
}

namespace {

// A renderer that takes no texture as large as the window's picture (or has no memory
// left for one), counting how often it was asked.
int texturesAsked = 0;
SDL_Texture* refuseTexture(SDL_Renderer*, int, int)
{
    ++texturesAsked;
    SDL_SetError("Texture dimensions are limited to 256x256");
    return nullptr;
}

class SDLWindowWithoutTexture : public SDLWindowOnTheClock {
protected:
    void SetUp() override
    {
        texturesAsked = 0;
        SDLWindow::setTextureMakerForTesting(&refuseTexture);
        testing::internal::CaptureStderr();
        SDLWindowOnTheClock::SetUp();
    }
    void TearDown() override
    {
        SDLWindowOnTheClock::TearDown();
        SDLWindow::setTextureMakerForTesting(nullptr);
        if (!captured)
            testing::internal::GetCapturedStderr();
    }
    // What the window said on standard error since it opened, line by line (an X server
    // started for the test says its own lines there too).
    std::vector<std::string> said()
    {
        captured = true;
        std::istringstream text(testing::internal::GetCapturedStderr());
        std::vector<std::string> lines;
        for (std::string line; std::getline(text, line);)
            if (line.starts_with("riddles:"))
                lines.push_back(line);
        return lines;
    }

    bool captured = false;
};

} // namespace

// A frame that cannot reach the display still counts as drawn: the loop sleeps between
// frames as it does with a texture, rather than turning without pause for as long as the
// game runs; the refusal is said once, and the window is shown whole once a texture can be
// made.
TEST_F(SDLWindowWithoutTexture, TheLoopKeepsItsPaceAndSaysOnceWhyNothingShows)
{
    // A still screen: after the frame that could not be shown, nothing is due.
    const Turns still = turnFor(std::chrono::seconds(1));
    EXPECT_EQ(still.framesPresented, 0);
    EXPECT_LE(still.loopTurns, 5);

    // Moving: a frame, and one more try at the texture, a sixtieth of a second apart: 30 in
    // half a second, a few more turns for what the server sends.
    auto slide = CABasicAnimation::create("position");
    slide->toValue = CGPoint { 240, 600 };
    slide->duration = 1;
    slide->repeatCount = 1e9;
    box->layer().addAnimation(slide, "slide", RunLoop::main().now());
    const int askedBefore = texturesAsked;
    const Turns moving = turnFor(std::chrono::milliseconds(500));
    EXPECT_EQ(moving.framesPresented, 0);
    EXPECT_LE(moving.loopTurns, 60);
    EXPECT_GE(texturesAsked - askedBefore, 2) << "the texture was not tried again";
    EXPECT_LE(texturesAsked - askedBefore, moving.loopTurns + 1);
    box->layer().removeAllAnimations();

    const auto content = sdl->contentRect();
    EXPECT_EQ(said(), std::vector<std::string> { "riddles: the window cannot show the game: the renderer refused a picture of "
                          + std::to_string(content.width) + " × " + std::to_string(content.height)
                          + " pixels (Texture dimensions are limited to 256x256)" });

    // The renderer takes one again: the next change shows the whole window.
    SDLWindow::setTextureMakerForTesting(nullptr);
    box->setBackgroundColor(UIColor(0, 0, 1, 1));
    for (int turn = 0; turn < 20 && sdl->presentedFrameCount() == 0; ++turn)
        sdl->runOnce(std::chrono::milliseconds(50));
    ASSERT_EQ(sdl->presentedFrameCount(), 1);
    const auto frame = sdl->readFrame();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->pixel(content.x + 20, content.y + 20) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(frame->pixel(content.x + 140, content.y + 230) & 0xFFFFFF, 0x0000FFu);
}

namespace {

// A window's pixels as the server holds them; none while it is not on screen.
std::optional<CGImage> windowPicture(Display* display, Window window)
{
    XWindowAttributes attributes {};
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return std::nullopt;
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
        static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!image)
        return std::nullopt;
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < attributes.height; ++y)
        for (int x = 0; x < attributes.width; ++x)
            pixels.push_back(0xFF000000u | (static_cast<std::uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFFu));
    XDestroyImage(image);
    return CGImage::make(attributes.width, attributes.height, std::move(pixels));
}

// This process's window as another X client (a desktop, a window manager) sees it.
class OutsideView {
public:
    OutsideView()
        : display_(XOpenDisplay(nullptr))
    {
    }
    ~OutsideView()
    {
        if (display_)
            XCloseDisplay(display_);
    }
    OutsideView(const OutsideView&) = delete;
    OutsideView& operator=(const OutsideView&) = delete;

    // The top-level window whose _NET_WM_PID is this process; 0 when there is none.
    Window window() const
    {
        if (!display_)
            return 0;
        const Atom pidAtom = XInternAtom(display_, "_NET_WM_PID", False);
        Window root = 0, parent = 0, *children = nullptr, found = 0;
        unsigned int count = 0;
        if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count))
            return 0;
        for (unsigned int index = 0; index < count && !found; ++index) {
            const auto pid = cardinals(children[index], pidAtom);
            if (pid.size() == 1 && static_cast<pid_t>(pid[0]) == ::getpid())
                found = children[index];
        }
        if (children)
            XFree(children);
        return found;
    }
    std::vector<unsigned long> cardinals(Window window, const char* property) const
    {
        return cardinals(window, XInternAtom(display_, property, False));
    }
    // The minimum size the window asks a window manager to keep (WM_NORMAL_HINTS); none
    // when it asks for none.
    std::optional<std::pair<int, int>> minimumSizeHint(Window window) const
    {
        XSizeHints hints {};
        long supplied = 0;
        if (!XGetWMNormalHints(display_, window, &hints, &supplied) || !(hints.flags & PMinSize))
            return std::nullopt;
        return std::pair { hints.min_width, hints.min_height };
    }
    void resize(Window window, int width, int height) const
    {
        XResizeWindow(display_, window, static_cast<unsigned>(width), static_cast<unsigned>(height));
        XSync(display_, False);
    }
    // What a desktop would show of the window now; none while it is not on screen.
    std::optional<CGImage> picture(Window window) const { return windowPicture(display_, window); }
    std::pair<int, int> size(Window window) const
    {
        XWindowAttributes attributes {};
        XGetWindowAttributes(display_, window, &attributes);
        return { attributes.width, attributes.height };
    }

private:
    std::vector<unsigned long> cardinals(Window window, Atom property) const
    {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        std::vector<unsigned long> values;
        if (XGetWindowProperty(display_, window, property, 0, 1L << 24, False, XA_CARDINAL, &type, &format, &count, &after, &data)
                == Success
            && data && format == 32) {
            const auto* words = reinterpret_cast<const unsigned long*>(data);
            values.assign(words, words + count);
        }
        if (data)
            XFree(data);
        return values;
    }

    Display* display_;
};

// Stands in for a window manager, on a thread of its own: it maps each window that asks to
// be shown and looks at it in the same instant, with the server held, so that the window's
// own client cannot draw in between. That picture is what a desktop shows first, however
// quickly the program presents after the map.
class FirstSight {
public:
    FirstSight()
        : display_(XOpenDisplay(nullptr))
    {
        if (!display_)
            return;
        // Only one client may take the root's requests: one that cannot (a desktop's own
        // window manager runs) reports it here instead of ending the process.
        static bool refused = false;
        refused = false;
        const auto previous = XSetErrorHandler([](Display*, XErrorEvent*) {
            refused = true;
            return 0;
        });
        XSelectInput(display_, DefaultRootWindow(display_), SubstructureRedirectMask);
        XSync(display_, False);
        XSetErrorHandler(previous);
        managing_ = !refused;
        if (managing_)
            thread_ = std::thread([this] { manage(); });
    }
    ~FirstSight()
    {
        stopping_ = true;
        if (thread_.joinable())
            thread_.join();
        if (display_)
            XCloseDisplay(display_);
    }
    FirstSight(const FirstSight&) = delete;
    FirstSight& operator=(const FirstSight&) = delete;

    bool isManaging() const { return managing_; }
    // The first window's picture at the instant it was mapped; none before.
    std::optional<CGImage> picture() const
    {
        std::lock_guard lock(mutex_);
        return picture_;
    }
    // The same, once this client has taken the window's request to be shown: it may come
    // to this thread after the window's own call has returned. None after five seconds.
    std::optional<CGImage> pictureOnceMapped() const
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        auto seen = picture();
        for (; !seen && std::chrono::steady_clock::now() < deadline; seen = picture())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return seen;
    }

private:
    void manage()
    {
        while (!stopping_) {
            if (XPending(display_) == 0) {
                pollfd connection { ConnectionNumber(display_), POLLIN, 0 };
                ::poll(&connection, 1, 10);
                continue;
            }
            XEvent event;
            XNextEvent(display_, &event);
            if (event.type == MapRequest) {
                XGrabServer(display_);
                XMapWindow(display_, event.xmaprequest.window);
                auto seen = windowPicture(display_, event.xmaprequest.window);
                XUngrabServer(display_);
                XFlush(display_);
                std::lock_guard lock(mutex_);
                if (!picture_)
                    picture_ = std::move(seen);
            } else if (event.type == ConfigureRequest) {
                // Granted as asked (a window raised as it is shown).
                const XConfigureRequestEvent& request = event.xconfigurerequest;
                XWindowChanges changes { request.x, request.y, request.width, request.height, request.border_width,
                    request.above, request.detail };
                XConfigureWindow(display_, request.window, static_cast<unsigned>(request.value_mask), &changes);
                XFlush(display_);
            }
        }
    }

    Display* display_;
    bool managing_ = false;
    std::atomic<bool> stopping_ = false;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::optional<CGImage> picture_;
};

// Turns the window's loop until `done`, or for two seconds of real time.
bool turnUntil(SDLWindow& sdl, const std::function<bool()>& done)
{
    for (int turn = 0; turn < 200; ++turn) {
        sdl.runOnce(std::chrono::milliseconds(0));
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

} // namespace

TEST_F(SDLWindowFixture, MadeSmallerThanHalfThePhoneTheWindowGrowsBackToIt)
{
    window = UIWindow::create(UIScreen::main().bounds());
    window->makeKeyAndVisible();
    sdl->show();
    int minimumWidth = 0, minimumHeight = 0;
    sdl->minimumSize(minimumWidth, minimumHeight);
    // Half the phone's 390 × 844 points, at one window unit per point on this display.
    EXPECT_EQ(minimumWidth, 195);
    EXPECT_EQ(minimumHeight, 422);

    OutsideView desktop;
    Window shown = 0;
    ASSERT_TRUE(turnUntil(*sdl, [&] { return (shown = desktop.window()) != 0; })) << "the window never reached the X server";
    // The hint a window manager follows.
    EXPECT_EQ(desktop.minimumSizeHint(shown), (std::pair { 195, 422 }));

    // Without a window manager nothing holds a program (here: ours, as another client) to
    // the hint: the window grows back, each time it is shrunk.
    for (const auto& [width, height] : { std::pair { 69, 150 }, std::pair { 69, 150 }, std::pair { 300, 100 } }) {
        SCOPED_TRACE(std::to_string(width) + " × " + std::to_string(height));
        desktop.resize(shown, width, height);
        EXPECT_TRUE(turnUntil(*sdl, [&] {
            const auto [shownWidth, shownHeight] = desktop.size(shown);
            return shownWidth >= minimumWidth && shownHeight >= minimumHeight;
        })) << "the window stayed " << desktop.size(shown).first << " × " << desktop.size(shown).second;
        // The picture follows: half a pixel per point.
        EXPECT_TRUE(turnUntil(*sdl, [&] { return std::abs(sdl->contentScale() - 0.5) < 0.01; })) << sdl->contentScale();
    }
}

TEST_F(SDLWindowFixture, TheIconReachesTheDesktopAtEverySizeItIsDrawnAt)
{
    const auto& bundle = Bundle::main();
    const auto iconFile = bundle.object("CFBundleIconFile");
    ASSERT_TRUE(iconFile && iconFile->is_string()) << "the bundle names no icon";
    const auto path = bundle.path(iconFile->get<std::string>());
    ASSERT_TRUE(path) << "no file " << *iconFile << " among the resources";

    OutsideView desktop;
    Window shown = 0;
    ASSERT_TRUE(turnUntil(*sdl, [&] { return (shown = desktop.window()) != 0; })) << "the window never reached the X server";
    EXPECT_FALSE(sdl->setIcon(bundle.resourcePath() / "Info.json"));  // no picture: nothing changes
    EXPECT_TRUE(desktop.cardinals(shown, "_NET_WM_ICON").empty());
    // Given while the window is hidden, as the game gives it, and kept when it shows.
    ASSERT_TRUE(sdl->setIcon(*path));
    sdl->show();

    // _NET_WM_ICON: width, height and the ARGB pixels, picture after picture.
    const auto words = desktop.cardinals(shown, "_NET_WM_ICON");
    std::vector<int> sizes;
    std::vector<CGImage> pictures;
    for (std::size_t at = 0; at + 2 <= words.size();) {
        const auto width = static_cast<int>(words[at]), height = static_cast<int>(words[at + 1]);
        ASSERT_EQ(width, height);
        ASSERT_LE(at + 2 + static_cast<std::size_t>(width) * height, words.size());
        std::vector<std::uint32_t> pixels;
        int opaque = 0;
        for (int index = 0; index < width * height; ++index) {
            const auto argb = static_cast<std::uint32_t>(words[at + 2 + index]);
            const std::uint32_t alpha = argb >> 24;
            opaque += alpha == 255;
            std::uint32_t premultiplied = alpha << 24;
            for (int shift : { 0, 8, 16 })
                premultiplied |= (((argb >> shift) & 0xFF) * alpha / 255) << shift;
            pixels.push_back(premultiplied);
        }
        // A picture with a transparent surround, not a square block or an empty one.
        EXPECT_EQ(pixels.front() >> 24, 0u) << width;
        EXPECT_GT(opaque, width * height / 2) << width;
        sizes.push_back(width);
        pictures.push_back(*CGImage::make(width, height, std::move(pixels)));
        at += 2 + static_cast<std::size_t>(width) * height;
    }
    EXPECT_EQ(sizes, SDLWindow::iconSizes());
    EXPECT_EQ(sizes, (std::vector<int> { 16, 32, 48, 64, 128, 256 }));

    // For review: what the desktop got, on the paper of the game and on a dark panel, then
    // neighbours from the game at 64 pixels.
    std::vector<CGImage> row;
    for (std::uint32_t panel : { 0xFF'FF'FA'F0u, 0xFF'30'30'30u }) {
        std::vector<CGImage> onPanel;
        for (const auto& picture : pictures)
            onPanel.push_back(sideBySide({ picture }, 0, panel));
        row.push_back(sideBySide(onPanel, 8, panel));
    }
    std::vector<CGImage> neighbours;
    for (const char* name : { "settings_icon", "store_icon", "hints", "level_card_1", "no_hints_popup_image", "yellow_pencil" }) {
        const auto neighbour = bundle.path(name, "svg", "images");
        ASSERT_TRUE(neighbour) << name;
        const auto size = CGImage::svgIntrinsicSize(readFile(*neighbour));
        const double scale = 64 / std::max(size->width, size->height);
        neighbours.push_back(*CGImage::fromSVGFile(*neighbour, CGSize { size->width * scale, size->height * scale }));
    }
    neighbours.insert(neighbours.begin(), pictures[3]);
    row.push_back(sideBySide(neighbours, 16, 0xFF'FF'FA'F0u));
    EXPECT_TRUE(writeSnapshot(sideBySide(row, 24), "window_icon.png"));
}

TEST_F(SDLWindowFixture, TheWindowComesOnScreenWithItsFirstFrameAlreadyInIt)
{
    OutsideView outside;
    const auto opened = outside.picture(outside.window());
    EXPECT_FALSE(opened) << "on screen once opened, with no frame drawn; its middle shows #" << std::hex
                         << (opened->pixel(opened->width() / 2, opened->height() / 2) & 0xFFFFFF);
    FirstSight desktop;
    ASSERT_TRUE(desktop.isManaging()) << "another window manager runs on this display";
    window = UIWindow::create(UIScreen::main().bounds());
    window->setBackgroundColor(UIColor::white());
    auto box = UIView::create(CGRect::fromXYWH(100, 200, 80, 60));
    box->setBackgroundColor(UIColor(1, 0, 1, 1));
    window->addSubview(box);
    window->makeKeyAndVisible();
    // Turns of the loop before show() put nothing on screen: a window has nothing to show
    // until its first frame is drawn.
    for (int turn = 0; turn < 3; ++turn)
        sdl->runOnce(std::chrono::milliseconds(0));
    EXPECT_FALSE(desktop.picture()) << "on screen before show()";

    sdl->show();
    const auto first = desktop.pictureOnceMapped();
    ASSERT_TRUE(first) << "never put on screen";
    const auto& content = sdl->contentRect();
    const std::uint32_t middle = first->pixel(first->width() / 2, first->height() / 2) & 0xFFFFFF;
    EXPECT_EQ(first->pixel(content.x + 140, content.y + 230) & 0xFFFFFF, 0xFF00FFu)
        << "the first sight of the window is no frame; its middle shows #" << std::hex << middle;
    EXPECT_EQ(first->pixel(content.x + 20, content.y + 20) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_TRUE(writeSnapshot(*first, "window_first_sight.png"));
    EXPECT_EQ(sdl->presentedFrameCount(), 1);
    // Still the frame once the window has presented it itself.
    const auto now = outside.picture(outside.window());
    ASSERT_TRUE(now);
    EXPECT_EQ(now->pixel(content.x + 140, content.y + 230) & 0xFFFFFF, 0xFF00FFu);
}

TEST(SDLWindowPlacement, TheContentIsCentredInAWindowOfAnyShapeAndTouchesMapBackThroughIt)
{
    // The phone's 390 × 844 points.
    struct Case {
        const char* what;
        int windowWidth, windowHeight;     // window units
        int drawableWidth, drawableHeight; // pixels
        SDLWindow::PixelRect expected;
    };
    const Case cases[] = {
        { "the window's own shape", 390, 844, 390, 844, { 0, 0, 390, 844 } },
        { "resized wide: bars left and right", 800, 600, 800, 600, { 261, 0, 277, 600 } },
        { "maximised on a wide screen", 1920, 1080, 1920, 1080, { 710, 0, 499, 1080 } },
        { "resized tall: bars above and below", 390, 1000, 390, 1000, { 0, 78, 390, 844 } },
        { "wide on a HiDPI screen", 800, 600, 1600, 1200, { 522, 0, 555, 1200 } },
    };
    for (const auto& c : cases) {
        const auto placement = SDLWindow::placeContent(c.drawableWidth, c.drawableHeight, 390, 844);
        EXPECT_EQ(placement.rect.x, c.expected.x) << c.what;
        EXPECT_EQ(placement.rect.y, c.expected.y) << c.what;
        EXPECT_EQ(placement.rect.width, c.expected.width) << c.what;
        EXPECT_EQ(placement.rect.height, c.expected.height) << c.what;
        // A click where the content's middle is drawn lands in its middle, one at its
        // top-left corner at its origin, and one in a bar outside it.
        const double unitsPerPixel = static_cast<double>(c.windowWidth) / c.drawableWidth;
        auto at = [&](double pixelX, double pixelY) {
            return SDLWindow::contentPoint(placement, static_cast<int>(std::lround(pixelX * unitsPerPixel)),
                static_cast<int>(std::lround(pixelY * unitsPerPixel)), c.windowWidth, c.windowHeight, c.drawableWidth,
                c.drawableHeight);
        };
        const CGPoint middle = at(placement.rect.x + placement.rect.width / 2.0, placement.rect.y + placement.rect.height / 2.0);
        EXPECT_NEAR(middle.x, 195, 1.5) << c.what;
        EXPECT_NEAR(middle.y, 422, 1.5) << c.what;
        const CGPoint corner = at(placement.rect.x, placement.rect.y);
        EXPECT_NEAR(corner.x, 0, 1.5) << c.what;
        EXPECT_NEAR(corner.y, 0, 1.5) << c.what;
        if (placement.rect.x > 0) {
            EXPECT_LT(at(0, 300).x, 0) << c.what;
        }
        if (placement.rect.y > 0) {
            EXPECT_LT(at(100, 0).y, 0) << c.what;
        }
    }
}

TEST_F(SDLWindowFixture, TheWheelScrollsTheScrollViewUnderThePointerWithinItsContent)
{
    // Two lists side by side, each 195 points wide and 400 high over 1000 points of content.
    window = UIWindow::create(UIScreen::main().bounds());
    auto left = UIScrollView::create(CGRect::fromXYWH(0, 0, 195, 400));
    auto right = UIScrollView::create(CGRect::fromXYWH(195, 0, 195, 400));
    for (const auto& list : { left, right }) {
        list->setContentSize({ 195, 1000 });
        window->addSubview(list);
    }
    window->makeKeyAndVisible();
    const double x0 = sdl->contentRect().x / sdl->contentScale();
    ASSERT_EQ(sdl->pointFromWindow(static_cast<int>(x0) + 100, 50), (CGPoint { 100, 50 }));

    struct Turn {
        const char* what;
        int x, y; // window units over the content's top-left corner
        float notches; // positive: away from the user
        Uint32 direction;
        double leftY, rightY; // offsets after the turn
    };
    const Turn turns[] = {
        { "towards the user shows content further down", 100, 200, -2, SDL_MOUSEWHEEL_NORMAL, 96, 0 },
        { "only the list under the pointer moves", 300, 200, -1, SDL_MOUSEWHEEL_NORMAL, 96, 48 },
        { "a touchpad scrolls by fractions", 300, 200, -0.25F, SDL_MOUSEWHEEL_NORMAL, 96, 60 },
        { "a flipped wheel reports the other way", 100, 200, 1, SDL_MOUSEWHEEL_FLIPPED, 144, 60 },
        { "away from the user scrolls back", 100, 200, 1, SDL_MOUSEWHEEL_NORMAL, 96, 60 },
        { "stops at the top", 100, 200, 50, SDL_MOUSEWHEEL_NORMAL, 0, 60 },
        { "stops where the content's end meets the bottom", 300, 200, -50, SDL_MOUSEWHEEL_NORMAL, 0, 600 },
        { "below both lists nothing moves", 100, 600, -1, SDL_MOUSEWHEEL_NORMAL, 0, 600 },
    };
    for (const Turn& turn : turns) {
        sdl->handleEvent(wheelEvent(static_cast<int>(x0) + turn.x, turn.y, turn.notches, turn.direction));
        EXPECT_EQ(left->contentOffset(), (CGPoint { 0, turn.leftY })) << turn.what;
        EXPECT_EQ(right->contentOffset(), (CGPoint { 0, turn.rightY })) << turn.what;
    }
}

TEST(SDLWindow, DrawsTheKeyWindowOnARealDisplayAndDrivesTheApplication)
{
    std::string error;
    const std::string display = XvfbServer::ensureDisplay(error);
    ASSERT_FALSE(display.empty()) << "no X display for the SDL window: " << error;
    // The software renderer reads back exactly what it drew, on any X server.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    VirtualMainLoop loop;
    const auto previousProfile = DeviceProfile::setCurrent(std::nullopt);
    UIApplication& application = UIApplication::shared();
    application.resetForTesting();
    auto delegate = std::make_shared<Recorder>();
    application.setDelegate(delegate);

    auto sdl = SDLWindow::open("smoke test", error);
    ASSERT_TRUE(sdl) << "SDL could not open a window on display " << display << ": " << error;

    // A phone-shaped window: 390 × 844 points fit the 1024-pixel-high screen at one pixel each.
    EXPECT_EQ(sdl->contentScale(), 1);
    EXPECT_EQ(sdl->contentRect().width, 390);
    EXPECT_EQ(sdl->contentRect().height, 844);
    EXPECT_EQ(DeviceProfile::current().scale, 1);

    application.finishLaunching();
    application.becomeActive();
    auto window = UIWindow::create(UIScreen::main().bounds());
    window->setBackgroundColor(UIColor::white());
    auto box = TouchView::create(CGRect::fromXYWH(100, 200, 80, 60));
    box->setBackgroundColor(UIColor(1, 0, 1, 1));
    window->addSubview(box);
    window->makeKeyAndVisible();

    sdl->show();
    ASSERT_EQ(sdl->presentedFrameCount(), 1);
    auto frame = sdl->readFrame();
    ASSERT_TRUE(frame);
    const auto& content = sdl->contentRect();
    const std::uint32_t inside = frame->pixel(content.x + 140, content.y + 230);
    EXPECT_EQ(inside & 0xFFFFFF, 0xFF00FFu) << std::hex << inside;
    EXPECT_EQ(frame->pixel(content.x + 20, content.y + 20) & 0xFFFFFF, 0xFFFFFFu);

    // The mouse is one touch, in the window's points.
    sdl->handleEvent(mouseEvent(SDL_MOUSEBUTTONDOWN, 110, 210));
    sdl->handleEvent(mouseEvent(SDL_MOUSEMOTION, 120, 215));
    sdl->handleEvent(mouseEvent(SDL_MOUSEBUTTONUP, 120, 215));
    EXPECT_EQ(box->phases, (std::vector<UITouch::Phase> { UITouch::Phase::began, UITouch::Phase::moved, UITouch::Phase::ended }));
    EXPECT_EQ(box->last, (CGPoint { 20, 15 }));

    // Minimised, restored, closed. The real window's own pending events go first, so that
    // only the synthetic ones count.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    sdl->handleEvent(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_EQ(application.applicationState(), UIApplicationState::background);
    sdl->handleEvent(windowEvent(SDL_WINDOWEVENT_RESTORED));
    EXPECT_EQ(application.applicationState(), UIApplicationState::active);
    EXPECT_EQ(delegate->calls, (std::vector<std::string> { "active", "background", "active" }));

    // The button still held when the window loses the focus, is minimised or is hidden:
    // the stroke ends there, cancelled, and what the mouse does next belongs to no touch.
    for (const auto leaving : { SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_HIDDEN }) {
        SCOPED_TRACE("window event " + std::to_string(leaving));
        box->phases.clear();
        sdl->handleEvent(mouseEvent(SDL_MOUSEBUTTONDOWN, 110, 210));
        sdl->handleEvent(windowEvent(leaving));
        EXPECT_EQ(box->phases, (std::vector<UITouch::Phase> { UITouch::Phase::began, UITouch::Phase::cancelled }));
        sdl->handleEvent(windowEvent(SDL_WINDOWEVENT_RESTORED));
        sdl->handleEvent(mouseEvent(SDL_MOUSEMOTION, 120, 215));
        sdl->handleEvent(mouseEvent(SDL_MOUSEBUTTONUP, 120, 215));
        EXPECT_EQ(box->phases.size(), 2u);
    }
    SDL_Event quit {};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    sdl->runOnce(std::chrono::milliseconds(0));
    EXPECT_TRUE(sdl->isClosed());
    EXPECT_TRUE(application.isTerminated());
    EXPECT_EQ(delegate->calls.back(), "terminate");

    sdl.reset();
    application.resetForTesting();
    DeviceProfile::setCurrent(previousProfile);
}
