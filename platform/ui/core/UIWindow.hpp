#pragma once

// The window: the root of a view tree that is shown on a screen. It lays out marked views
// on the next turn of the main loop, keeps track of whether it needs redrawing, renders
// its layer tree into a Cairo surface, and delivers touches (hit testing once on
// touch-down, then following the touch to the view it started in). Backends (the SDL
// window, the headless test screen) feed it input and draw it when it needs display.
// Main thread only; create(), makeKeyAndVisible() and layoutPass() check it and stop the
// program (checkMainThread) when called from another.

#include "platform/ui/constraints/LayoutEngine.hpp"
#include "platform/ui/core/UIInterfaceOrientationMask.hpp"
#include "platform/ui/core/UIView.hpp"
#include "platform/ui/controllers/UIViewController.hpp"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace platform {

class UIViewController;

class UIWindow : public UIView {
public:
    // ---- creation ----
    static std::shared_ptr<UIWindow> create(const CGRect& frame);
    ~UIWindow() override;

    // ---- state ----
    void makeKeyAndVisible();
    bool isKeyWindow() const { return isKey_; }
    static UIWindow* keyWindow();

    // ---- view controllers ----
    // The controller whose view fills the window. Setting it on a visible window loads
    // its view at once, puts it at the bottom of the window, filling it (and following
    // the window's size), and brings the controller on screen; the previous root goes off
    // screen and its view leaves (what it presents stays until it is dismissed, or goes
    // with the old root once nothing holds that). On a hidden window this waits for
    // makeKeyAndVisible().
    std::shared_ptr<UIViewController> rootViewController() const { return rootViewController_; }
    void setRootViewController(std::shared_ptr<UIViewController> controller);

    // What the controller in charge of the screen answered when last asked: the root, or
    // the topmost controller presented full screen above it. Read when the root is
    // installed, after every presentation and dismissal, and when a controller asks for
    // an update (setNeedsStatusBarAppearanceUpdate...). Backends show the screen by it.
    struct ScreenPreferences {
        bool statusBarHidden = false;
        bool homeIndicatorAutoHidden = false;
        UIInterfaceOrientationMask supportedOrientations = UIInterfaceOrientationMask::allButUpsideDown;
        bool autorotates = true;
        UIStatusBarStyle statusBarStyle = UIStatusBarStyle::defaultStyle;
        UIRectEdge screenEdgesDeferringSystemGestures = UIRectEdge::none;
        friend bool operator==(const ScreenPreferences&, const ScreenPreferences&) = default;
    };
    const ScreenPreferences& screenPreferences() const { return screenPreferences_; }
    void updateScreenPreferences();

    // ---- geometry ----
    // The screen's safe-area insets; a new window takes the device profile's (zero on the
    // desktop; tests set them).
    UIEdgeInsets windowSafeAreaInsets() const { return safeAreaInsets_; }
    void setWindowSafeAreaInsets(const UIEdgeInsets& insets);

    // ---- layout ----
    // Asks for a layout pass on the next turn of the main loop (once, however often asked).
    void scheduleLayout();
    // Runs the layout pass now: solves the constraints when marked, then lays out marked
    // views, in rounds until both settle.
    void layoutPass();
    LayoutEngine& layoutEngine() { return engine_; }

    // ---- drawing ----
    bool needsDisplay() const { return needsDisplay_; }
    // Called whenever the window goes from clean to needing display.
    void setDisplayRequestHandler(std::function<void()> handler) { displayRequest_ = std::move(handler); }
    // Lays out, then draws the whole window into the Cairo context (device pixels, y down)
    // at the given scale, and marks it clean. Returns whether animations are still running
    // (the backend should draw again soon).
    bool render(cairo_t* cairo, double scale);
    // The same, drawing only what changed since the last render() or renderChanges() into
    // pixels that still hold that frame (same target, size and scale): the old and new
    // places of every layer whose content or place changed or that animates. `redrawn`
    // gets the pixels drawn again (none when nothing visible changed).
    bool renderChanges(cairo_t* cairo, double scale, DamageRegion& redrawn);
    // The window, or one of its views, drawn into a new image at the given scale.
    std::optional<CGImage> snapshot(double scale, const UIView* view = nullptr);
    static bool writePNG(const CGImage& image, const std::filesystem::path& path);

    // ---- events ----
    // One touch sample from the backend, in window points. A began starts a new touch;
    // moved, ended and cancelled continue the current one (ignored when there is none).
    void sendTouch(UITouch::Phase phase, CGPoint location);
    // The touch in progress, if any.
    std::shared_ptr<UITouch> currentTouch() const { return touch_; }
    // Takes the touch in progress away from the view it goes to (a scroll view that starts
    // dragging does this): that view is told the touch was cancelled (with a cancelled copy
    // of it), and the rest of the touch goes to `view`. Nothing happens without a touch.
    void transferTouch(const std::shared_ptr<UIView>& view);

    // A mouse-wheel turn over the point (window points), by `delta` points of content
    // (positive y shows content further down). Goes to the deepest view under the point and
    // up its responder chain until a scroll view takes it. Returns whether one did.
    bool scrollWheel(CGPoint location, CGPoint delta);
    using UIView::scrollWheel;

    // A key pressed in the backend's window, by its name ("F12", "A"). Goes to the key
    // handler, when one is set; answers whether it was handled.
    using KeyHandler = std::function<bool(const std::string& key)>;
    void setKeyHandler(KeyHandler handler) { keyHandler_ = std::move(handler); }
    bool pressKey(const std::string& key) { return keyHandler_ && keyHandler_(key); }

    // Hooks for the gesture system: called for every touch event before the views see it.
    // Returns true when delivery to the views must stop (the touches were cancelled).
    using TouchFilter = std::function<bool(UITouch&, const UIEvent&)>;
    void setTouchFilter(TouchFilter filter) { touchFilter_ = std::move(filter); }

protected:
    friend class UIView;
    UIWindow();

private:
    void requestDisplay();
    bool renderFrame(cairo_t* cairo, double scale, DamageRegion* redrawn);
    void deliver(const std::shared_ptr<UITouch>& touch);
    // Puts the root controller's view in and brings it on screen, once the window shows;
    // takes the previous root's view out.
    void installRootViewIfNeeded();
    void installRootView(const std::shared_ptr<UIViewController>& previous);

    LayoutEngine engine_ { *this };
    bool isKey_ = false;
    bool layoutScheduled_ = false;
    bool needsDisplay_ = true;
    UIEdgeInsets safeAreaInsets_;
    std::function<void()> displayRequest_;
    std::shared_ptr<UITouch> touch_;
    TouchFilter touchFilter_;
    KeyHandler keyHandler_;
    std::shared_ptr<UIViewController> rootViewController_;
    bool rootViewInstalled_ = false;
    Cancellable rootViewFill_;
    ScreenPreferences screenPreferences_;
};

} // namespace platform
