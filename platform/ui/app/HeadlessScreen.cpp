/*
 * Drives the application's key window without a display. Touches go to that window through
 * sendTouch(), and each is followed by advance(), so work that is due runs before the call
 * returns. Drawing is separate: render() goes through the kept surface, while snapshot() asks the
 * window directly.
 */
#include "platform/ui/app/HeadlessScreen.hpp"

#include "platform/runloop/RunLoop.hpp"
#include "platform/ui/app/UIScreen.hpp"
#include "platform/ui/core/UIWindow.hpp"

#include <cmath>

namespace platform {

namespace {

// Rounds up so that a partly covered pixel still gets room: 100.5 points at scale 3 need 302
// pixels.
int pixels(double points, double scale) { return static_cast<int>(std::ceil(points * scale)); }

} // namespace

HeadlessScreen::HeadlessScreen(DeviceProfile profile)
    : profile_(profile)
    , previous_(DeviceProfile::setCurrent(profile))
    , surface_(pixels(profile.screenWidth, profile.scale), pixels(profile.screenHeight, profile.scale), profile.scale)
{
}

HeadlessScreen::~HeadlessScreen()
{
    // The screen lets go of its window while its own profile is still installed; only then does
    // the previous one return.
    ownWindow_.reset();
    DeviceProfile::setCurrent(previous_);
}

// ---- windows ----

std::shared_ptr<UIWindow> HeadlessScreen::makeKeyWindow()
{
    ownWindow_ = UIWindow::create(UIScreen::main().bounds());
    ownWindow_->makeKeyAndVisible();
    return ownWindow_;
}

// Looked up on each call, so a window made key elsewhere is used instead of ownWindow_.
UIWindow* HeadlessScreen::window() const { return UIWindow::keyWindow(); }

// ---- time ----

void HeadlessScreen::advance(double seconds)
{
    if (advance_)
        advance_(seconds);
    else
        RunLoop::main().runUntilIdle();
}

// ---- touches ----

void HeadlessScreen::touch(UITouch::Phase phase, CGPoint location)
{
    if (UIWindow* window = this->window())
        window->sendTouch(phase, location);
    // Zero seconds still matters: it runs the advancer, or the main loop when there is none.
    advance(0);
}

void HeadlessScreen::tap(CGPoint location, double holdSeconds)
{
    touch(UITouch::Phase::began, location);
    if (holdSeconds > 0)
        advance(holdSeconds);
    touch(UITouch::Phase::ended, location);
}

// Three points give down, wait, move, wait, move, up: two intervals in all, with the lift
// following the last move without a wait.
void HeadlessScreen::drag(const std::vector<CGPoint>& points, double intervalSeconds)
{
    if (points.empty())
        return;
    touch(UITouch::Phase::began, points.front());
    for (std::size_t i = 1; i < points.size(); ++i) {
        advance(intervalSeconds);
        touch(UITouch::Phase::moved, points[i]);
    }
    touch(UITouch::Phase::ended, points.back());
}

// ---- drawing ----

std::optional<CGImage> HeadlessScreen::render()
{
    UIWindow* window = this->window();
    if (!window)
        return std::nullopt;
    surface_.drawIfNeeded(*window);
    return surface_.image();
}

std::optional<CGImage> HeadlessScreen::snapshot(const UIView* view) const
{
    // A view that sits in a window is drawn through that window, even when another one is key.
    UIWindow* window = view && view->window() ? view->window() : this->window();
    if (!window)
        return std::nullopt;
    return window->snapshot(profile_.scale, view);
}

bool HeadlessScreen::savePNG(const std::filesystem::path& path, const UIView* view) const
{
    auto image = snapshot(view);
    return image && UIWindow::writePNG(*image, path);
}

} // namespace platform
