// The window on a high-density desktop: an Xvfb of 3840 × 2160 at 192 dots per inch, whose
// Xft.dpi resource the test sets as a desktop's settings daemon does, before each window.

#include "platform/foundation/Bundle.hpp"
#include "platform/foundation/DeviceProfile.hpp"
#include "platform/graphics/UIColor.hpp"
#include "platform/graphics/UIFont.hpp"
#include "platform/graphics/UIImage.hpp"
#include "platform/system/Process.hpp"
#include "platform/ui/app/UIApplication.hpp"
#include "platform/ui/app/UIScreen.hpp"
#include "platform/ui/controls/UIImageView.hpp"
#include "platform/ui/controls/UILabel.hpp"
#include "platform/ui/core/UIWindow.hpp"
#include "platform/ui/sdl/DesktopScale.hpp"
#include "platform/ui/sdl/SDLWindow.hpp"
#include "tests/support/Snapshots.hpp"
#include "tests/support/VirtualMainLoop.hpp"
#include "tests/support/XvfbServer.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

// Xlib's macros (None, Bool) would break GoogleTest's header: after it.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

using namespace platform;

namespace {

// The display of this test program: its own large, dense Xvfb, whatever DISPLAY said.
const std::string& denseDisplay(std::string& error)
{
    static XvfbServer server({ .width = 3840, .height = 2160, .dotsPerInch = 192 });
    static const std::string display = [] {
        if (!server.display().empty())
            ::setenv("DISPLAY", server.display().c_str(), 1);
        return server.display();
    }();
    error = server.error();
    return display;
}

// Sets (or, with none, removes) the server's resources as `xrdb -load` would: the
// RESOURCE_MANAGER property of the root window.
void setXftDpi(const std::optional<std::string>& dpi)
{
    Display* display = XOpenDisplay(nullptr);
    ASSERT_TRUE(display);
    const Window root = DefaultRootWindow(display);
    const Atom resources = XInternAtom(display, "RESOURCE_MANAGER", False);
    if (dpi) {
        const std::string text = "Xft.dpi:\t" + *dpi + "\n";
        XChangeProperty(display, root, resources, XA_STRING, 8, PropModeReplace,
            reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    } else {
        XDeleteProperty(display, root, resources);
    }
    XSync(display, False);
    XCloseDisplay(display);
}

// Counts what its touches give, with the last location in its own space.
class TouchView : public UIView {
public:
    static std::shared_ptr<TouchView> create(const CGRect& frame) { return make<TouchView>(frame); }
    int ended = 0;
    CGPoint last;
    void touchesBegan(const UITouchSet& t, const UIEvent&) override { last = t[0]->location(this); }
    void touchesEnded(const UITouchSet& t, const UIEvent&) override
    {
        last = t[0]->location(this);
        ++ended;
    }
};

// How wide the ink's edges are across the rows of an area (pixels): the pixels between
// paper and ink (grey levels strictly between 15 % and 85 %) per crossing from one to the
// other. Ink drawn at the display's density crosses in about a pixel; a picture drawn at
// fewer pixels and enlarged takes as many pixels as it was enlarged.
double edgeWidth(const CGImage& image, int left, int top, int width, int height)
{
    int between = 0, crossings = 0;
    for (int y = top; y < top + height; ++y) {
        bool wasInk = false;
        for (int x = left; x < left + width; ++x) {
            const std::uint32_t pixel = image.pixel(x, y);
            const double grey = ((pixel >> 16 & 0xFF) + (pixel >> 8 & 0xFF) + (pixel & 0xFF)) / (3 * 255.0);
            if (grey > 0.15 && grey < 0.85)
                ++between;
            const bool ink = grey < 0.5;
            if (x > left && ink != wasInk)
                ++crossings;
            wasInk = ink;
        }
    }
    return crossings ? static_cast<double>(between) / crossings : 0;
}

// The picture enlarged `factor` times, each pixel a square of pixels (as a window drawn at
// one pixel per point and stretched shows it).
CGImage enlarged(const CGImage& image, int factor)
{
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(image.width()) * factor * image.height() * factor);
    for (int y = 0; y < image.height() * factor; ++y)
        for (int x = 0; x < image.width() * factor; ++x)
            pixels[static_cast<std::size_t>(y) * image.width() * factor + x] = image.pixel(x / factor, y / factor);
    return *CGImage::make(image.width() * factor, image.height() * factor, std::move(pixels));
}

class SDLWindowOnADenseDesktop : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_FALSE(denseDisplay(error).empty()) << "no Xvfb for the dense desktop: " << error;
        ::unsetenv("GDK_SCALE");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        previousProfile_ = DeviceProfile::setCurrent(std::nullopt);
    }
    void TearDown() override
    {
        closeWindow();
        DeviceProfile::setCurrent(previousProfile_);
    }

    // Opens the window with the resource set, and shows the same screen in it: a title in
    // the system font, a drawing from the resources and a box that takes touches.
    void openWindow(const std::optional<std::string>& xftDpi)
    {
        closeWindow();
        setXftDpi(xftDpi);
        UIApplication::shared().resetForTesting();
        std::string error;
        sdl = SDLWindow::open("dense desktop", error);
        ASSERT_TRUE(sdl) << error;
        UIApplication::shared().finishLaunching();
        window = UIWindow::create(UIScreen::main().bounds());
        window->setBackgroundColor(UIColor::white());
        auto title = UILabel::create(CGRect::fromXYWH(20, 60, 350, 60));
        title->setText("Draw the answer 0123");
        title->setFont(UIFont::systemFont(30));
        title->setTextColor(UIColor::black());
        window->addSubview(title);
        const auto picture = UIImage::fromFile(Bundle::main().resourcePath() / "images" / "hint_icon.svg", UIScreen::main().scale());
        ASSERT_TRUE(picture);
        auto pictureView = UIImageView::create(*picture);
        pictureView->setFrame(CGRect::fromXYWH(150, 400, 90, 90));
        window->addSubview(pictureView);
        box = TouchView::create(CGRect::fromXYWH(100, 200, 80, 60));
        box->setBackgroundColor(UIColor(1, 0, 1, 1));
        window->addSubview(box);
        window->makeKeyAndVisible();
        sdl->show();
        ASSERT_EQ(sdl->presentedFrameCount(), 1);
    }
    void closeWindow()
    {
        window.reset();
        box.reset();
        sdl.reset();
        UIApplication::shared().resetForTesting();
    }

    // The SDL window shown (one at a time), and its size in window units (X pixels).
    static SDL_Window* shownWindow()
    {
        SDL_Window* shown = nullptr;
        for (Uint32 id = 1; id < 64 && !shown; ++id)
            shown = SDL_GetWindowFromID(id);
        return shown;
    }
    static std::pair<int, int> windowSize()
    {
        int width = 0, height = 0;
        SDL_GetWindowSize(shownWindow(), &width, &height);
        return { width, height };
    }

    // Clicks through the X server at a point of the window (X pixels) and waits for the touch.
    bool clickAt(int x, int y)
    {
        SDL_SysWMinfo system;
        SDL_VERSION(&system.version);
        if (!SDL_GetWindowWMInfo(shownWindow(), &system))
            return false;
        const int before = box->ended;
        const std::string id = std::to_string(system.info.x11.window);
        if (Process::run({ "xdotool", "mousemove", "--window", id, std::to_string(x), std::to_string(y), "click", "1" }, true)
            != 0)
            return false;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (box->ended == before && std::chrono::steady_clock::now() < deadline)
            sdl->runOnce(std::chrono::milliseconds(10));
        return box->ended > before;
    }

    VirtualMainLoop loop;
    std::unique_ptr<SDLWindow> sdl;
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<TouchView> box;

private:
    std::optional<DeviceProfile> previousProfile_;
};

} // namespace

TEST_F(SDLWindowOnADenseDesktop, OpensAtTheDesktopsScaleDrawsSharpThereAndClicksLandOnTheirPoints)
{
    struct Case {
        const char* what;
        std::optional<std::string> xftDpi;
        double scale;          // pixels per point of the content
        double imageScale;     // pixels per point of images made for the screen
        const char* snapshot;
    };
    const Case cases[] = {
        { "no resource: 1×", std::nullopt, 1, 1, "SDLWindow-scale-1x.png" },
        { "Xft.dpi 144: 1.5×", "144", 1.5, 2, "SDLWindow-scale-1.5x.png" },
        { "Xft.dpi 192: 2×", "192", 2, 2, "SDLWindow-scale-2x.png" },
    };
    // The title's area in points, where the edges are measured.
    const CGRect title = CGRect::fromXYWH(20, 60, 350, 60);
    std::optional<double> edgeAtOne;
    std::optional<CGImage> pictureAtOne;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openWindow(c.xftDpi);
        ASSERT_TRUE(sdl);
        const int width = static_cast<int>(390 * c.scale), height = static_cast<int>(844 * c.scale);
        EXPECT_EQ(windowSize(), std::make_pair(width, height));
        EXPECT_EQ(sdl->contentScale(), c.scale);
        EXPECT_EQ(sdl->contentRect().width, width);
        EXPECT_EQ(DeviceProfile::current().scale, c.imageScale);

        const auto frame = sdl->readFrame();
        ASSERT_TRUE(frame);
        ASSERT_EQ(frame->width(), width);
        EXPECT_TRUE(writeSnapshot(*frame, c.snapshot));
        const double edge = edgeWidth(*frame, static_cast<int>(title.minX() * c.scale), static_cast<int>(title.minY() * c.scale),
            static_cast<int>(title.width() * c.scale), static_cast<int>(title.height() * c.scale));
        if (!edgeAtOne) {
            edgeAtOne = edge;
            pictureAtOne = frame;
        } else {
            // As sharp as at 1×: the edges as narrow in the display's pixels, and clearly
            // narrower than those of the 1× picture enlarged to the same size.
            const int factor = static_cast<int>(std::ceil(c.scale));
            const CGImage stretched = enlarged(*pictureAtOne, factor);
            const double stretchedEdge = edgeWidth(stretched, static_cast<int>(title.minX() * factor),
                static_cast<int>(title.minY() * factor), static_cast<int>(title.width() * factor),
                static_cast<int>(title.height() * factor));
            EXPECT_LT(edge, *edgeAtOne * 1.3) << "edges " << edge << " px against " << *edgeAtOne << " px at 1×";
            EXPECT_LT(edge, stretchedEdge * 0.75) << "edges " << edge << " px against " << stretchedEdge << " px enlarged";
        }

        // A click where the box's point (20, 14) is drawn lands there.
        EXPECT_TRUE(clickAt(static_cast<int>((100 + 20) * c.scale), static_cast<int>((200 + 14) * c.scale)));
        EXPECT_EQ(box->last, (CGPoint { 20, 14 }));
    }
}
