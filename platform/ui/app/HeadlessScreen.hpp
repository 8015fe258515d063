#pragma once

// A screen without a display, for tests and tools. It installs a device profile for its
// lifetime (the previous one comes back when it goes), shows the application's key window
// on an offscreen surface of the profile's size and scale, and feeds that window
// synthetic touches. Nothing is drawn until asked: render() draws a frame only when the
// window changed, as the SDL window does, and returns the picture.
//
// Time: every touch carries the main loop's current time, and after each touch the
// loop's due work runs. Gestures that need time to pass (a drag, a long press) ask the
// time advancer installed with setTimeAdvancer(); a test on a virtual clock installs one
// that moves the clock (tests/support/HeadlessUI.hpp does). Without one, time only moves
// by itself. Main thread.

#include "platform/foundation/DeviceProfile.hpp"
#include "platform/graphics/CGImage.hpp"
#include "platform/graphics/CGPoint.hpp"
#include "platform/ui/core/UITouch.hpp"
#include "platform/ui/app/WindowSurface.hpp"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

class UIView;
class UIWindow;

class HeadlessScreen {
public:
    // ---- creation ----
    explicit HeadlessScreen(DeviceProfile profile = DeviceProfile::current());
    ~HeadlessScreen();
    HeadlessScreen(const HeadlessScreen&) = delete;
    HeadlessScreen& operator=(const HeadlessScreen&) = delete;

    const DeviceProfile& profile() const { return profile_; }

    // ---- windows ----
    // A new window over the screen's bounds, made key and visible; the screen keeps it.
    std::shared_ptr<UIWindow> makeKeyWindow();
    // The window shown: the application's key window, if any.
    UIWindow* window() const;

    // ---- time ----
    // Called with a number of seconds whenever a gesture needs time to pass.
    void setTimeAdvancer(std::function<void(double seconds)> advance) { advance_ = std::move(advance); }
    void advance(double seconds);

    // ---- touches (window points) ----
    void touch(UITouch::Phase phase, CGPoint location);
    // Down and up at the point, `holdSeconds` apart.
    void tap(CGPoint location, double holdSeconds = 0);
    // Down at the first point, a move to each later one `intervalSeconds` apart, up at the
    // last. Nothing happens for an empty list.
    void drag(const std::vector<CGPoint>& points, double intervalSeconds = 1.0 / 60);

    // ---- drawing ----
    // The window as shown now, drawn first when it changed since the last frame; none
    // without a window.
    std::optional<CGImage> render();
    // How many frames were drawn so far.
    int frameCount() const { return surface_.frameCount(); }
    // One view (the whole window when null) drawn alone at the screen's scale.
    std::optional<CGImage> snapshot(const UIView* view = nullptr) const;
    // The snapshot written as a PNG file; false when there is no window or the file
    // cannot be written.
    bool savePNG(const std::filesystem::path& path, const UIView* view = nullptr) const;

private:
    DeviceProfile profile_;
    std::optional<DeviceProfile> previous_;
    WindowSurface surface_;
    std::shared_ptr<UIWindow> ownWindow_;
    std::function<void(double)> advance_;
};

} // namespace platform
