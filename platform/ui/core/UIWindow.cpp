/*
 * Runs a window's frame cycle and routes its input. Changes mark the window as needing display and
 * may queue one layout pass on the main loop; drawing lays out again, settles animations, collects
 * the changed pixels and paints them. A touch is hit tested when it begins, and the same touch
 * object then carries the later samples to its recognisers and its view. Layout, display and the
 * touch in progress are each tracked by a member that is updated before outside code is called, so
 * handlers may call back in.
 */
#include "platform/ui/core/UIWindow.hpp"

#include "platform/graphics/TextLayout.hpp"
#include "platform/runloop/MainThread.hpp"
#include "platform/runloop/RunLoop.hpp"
#include "platform/ui/gestures/UIGestureRecognizer.hpp"
#include "platform/ui/app/UIScreen.hpp"

#include <cairo.h>
#include <cmath>

namespace platform {

namespace {

// Not owning: the destructor clears it, so keyWindow() gives null rather than a dangling pointer
// once that window is gone.
UIWindow* currentKeyWindow = nullptr;

} // namespace

std::shared_ptr<UIWindow> UIWindow::create(const CGRect& frame)
{
    checkMainThread("UIWindow::create");
    auto window = make<UIWindow>(frame);
    window->windowForHierarchy_ = window.get();
    window->safeAreaInsets_ = UIScreen::main().safeAreaInsets();
    // Held weakly, since a strong capture would let the window's own layer keep the window alive.
    window->layer().setInvalidationHandler([weak = std::weak_ptr<UIWindow>(window)] {
        if (auto window = weak.lock())
            window->requestDisplay();
    });
    return window;
}

UIWindow::UIWindow() = default;

UIWindow::~UIWindow()
{
    if (currentKeyWindow == this)
        currentKeyWindow = nullptr;
}

void UIWindow::makeKeyAndVisible()
{
    checkMainThread("UIWindow::makeKeyAndVisible");
    if (currentKeyWindow && currentKeyWindow != this)
        currentKeyWindow->isKey_ = false;
    currentKeyWindow = this;
    isKey_ = true;
    // The window must be showing before the root view goes in, because installing waits for a
    // visible window.
    setHidden(false);
    installRootViewIfNeeded();
    scheduleLayout();
}

UIWindow* UIWindow::keyWindow() { return currentKeyWindow; }

void UIWindow::setWindowSafeAreaInsets(const UIEdgeInsets& insets)
{
    if (insets == safeAreaInsets_)
        return;
    safeAreaInsets_ = insets;
    safeAreaDidChange();
}

// ---- layout ----

void UIWindow::scheduleLayout()
{
    // Comes before the early return, so the window is marked for display even when a pass is
    // already queued.
    requestDisplay();
    if (layoutScheduled_)
        return;
    layoutScheduled_ = true;
    // Weak: a window that goes away before the loop's next turn needs no layout.
    RunLoop::main().async([weak = weak_from_this()] {
        if (auto window = std::static_pointer_cast<UIWindow>(weak.lock()))
            window->layoutPass();
    });
}

void UIWindow::layoutPass()
{
    checkMainThread("UIWindow::layoutPass");
    // Cleared before the work, so a request made during the pass queues another turn instead of
    // being swallowed.
    layoutScheduled_ = false;
    // Solving moves views (which marks them for layout); their layoutSubviews may move
    // pinned views again (which marks the engine). A few rounds settle any sane screen.
    for (int round = 0; round < 10; ++round) {
        engine_.solveIfNeeded();
        layoutSubtreeIfNeeded();
        // Ends as soon as layout leaves the constraints unmarked. After ten rounds the loop stops
        // regardless, which keeps views that keep moving each other from hanging the main thread.
        if (!engine_.needsSolve())
            break;
    }
}

// ---- drawing ----

void UIWindow::requestDisplay()
{
    // The handler hears only the change from clean to marked. A new window starts marked, so it
    // stays silent until a first frame has cleared the flag.
    if (needsDisplay_)
        return;
    needsDisplay_ = true;
    if (displayRequest_)
        displayRequest_();
}

bool UIWindow::render(cairo_t* cairo, double scale) { return renderFrame(cairo, scale, nullptr); }

bool UIWindow::renderChanges(cairo_t* cairo, double scale, DamageRegion& redrawn)
{
    return renderFrame(cairo, scale, &redrawn);
}

// A null `redrawn` means the whole surface is drawn; otherwise only the damage is, and it is
// reported there.
bool UIWindow::renderFrame(cairo_t* cairo, double scale, DamageRegion* redrawn)
{
    // Text rests at the window's scale: drawn there straight, and through a bitmap made at
    // it under the mappings of views scaled or turned.
    TextLayout::setScreenScale(scale);
    layoutPass();
    // One reading of the clock serves finishing, damage and drawing, so all three see the
    // animations at the same moment.
    const Clock::time_point now = RunLoop::main().now();
    const bool animating = layer().finishAnimations(now);
    // Cleared after layout and finished animations, whose changes this frame shows; anything
    // marked later asks for another frame.
    needsDisplay_ = false;
    cairo_surface_t* target = cairo_get_target(cairo);
    const int width = cairo_image_surface_get_width(target);
    const int height = cairo_image_surface_get_height(target);
    const PixelRect surface { 0, 0, width, height };
    // The layers' bookkeeping of what they showed is kept up to date by every frame, whole
    // or not.
    DamageRegion changed(surface);
    layer().collectDamage(CGAffineTransform::makeScale(scale, scale), now, changed);
    const DamageRegion area = redrawn ? changed : DamageRegion::whole(surface);
    if (redrawn)
        *redrawn = changed;
    if (!area.isEmpty()) {
        cairo_save(cairo);
        // These rectangles are in device pixels, so they must be added before the scale to points
        // is applied below.
        for (const PixelRect& rect : area.rects())
            cairo_rectangle(cairo, rect.x, rect.y, rect.width, rect.height);
        cairo_clip(cairo);
        // The inner save keeps the clear operator from reaching the layers' drawing, while the
        // clip still limits the clearing to the damaged pixels.
        cairo_save(cairo);
        cairo_set_operator(cairo, CAIRO_OPERATOR_CLEAR);
        cairo_paint(cairo);
        cairo_restore(cairo);
        cairo_scale(cairo, scale, scale);
        layer().render(cairo, width, height, now, area.isWhole() ? nullptr : &area);
        cairo_restore(cairo);
    }
    // Must follow the clearing of the flag above, or the request would return early and the
    // animation would stall.
    if (animating)
        requestDisplay();
    return animating;
}

std::optional<CGImage> UIWindow::snapshot(double scale, const UIView* view)
{
    layoutPass();
    const UIView& target = view ? *view : *this;
    const CGSize size = target.bounds().size;
    // Rounded up so a partial pixel at the edge is kept: 33.5 points at scale 1.5 is 50.25, giving
    // 51 pixels. An empty view still gets one pixel.
    const int width = std::max(1, static_cast<int>(std::ceil(size.width * scale)));
    const int height = std::max(1, static_cast<int>(std::ceil(size.height * scale)));
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, 0);
    // The surface draws straight into `pixels`, so it is flushed and destroyed before the vector
    // is moved into the image.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(pixels.data()), CAIRO_FORMAT_ARGB32, width, height, width * 4);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, scale, scale);
    const Clock::time_point now = RunLoop::main().now();
    // Draw the view as it sits in its superlayer, then undo its own placement.
    const CALayer& layer = target.layer();
    const CGPoint origin = layer.pointToSuperlayer(target.bounds().origin);
    // An untransformed view placed at (20, 50) with zero bounds origin is shifted by (-20, -50),
    // so its corner lands on the image's first pixel.
    cairo_translate(cr, -origin.x, -origin.y);
    const_cast<CALayer&>(layer).render(cr, width, height, now);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    return CGImage::make(width, height, std::move(pixels));
}

bool UIWindow::writePNG(const CGImage& image, const std::filesystem::path& path)
{
    auto data = image.pngData();
    if (!data)
        return false;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool ok = std::fwrite(data->data(), 1, data->size(), file) == data->size();
    // Closing comes first so the file is closed even after a short write, and its result counts
    // because buffered bytes may fail only then.
    return std::fclose(file) == 0 && ok;
}

// ---- events ----

void UIWindow::sendTouch(UITouch::Phase phase, CGPoint location)
{
    const Clock::time_point now = RunLoop::main().now();
    if (phase == UITouch::Phase::began) {
        if (touch_) // a new touch while one is in progress ends the old one first
            sendTouch(UITouch::Phase::cancelled, touch_->location_);
        // Hit testing needs current frames, so pending layout is settled first.
        layoutPass();
        auto touch = std::make_shared<UITouch>();
        touch->window_ = this;
        touch->location_ = location;
        touch->previousLocation_ = location;
        touch->timestamp_ = now;
        touch->phase_ = UITouch::Phase::began;
        auto hit = hitTest(location, nullptr);
        touch->view_ = hit;
        // The recognisers that see the touch: the hit view's first, then its ancestors'.
        for (UIView* view = hit.get(); view; view = view->superview()) {
            for (const auto& recognizer : view->gestureRecognizers()) {
                if (recognizer->isEnabled())
                    touch->recognizers_.push_back(recognizer);
            }
        }
        // Stored before delivery, so a handler of the began event can already find the touch or
        // transfer it.
        touch_ = touch;
        deliver(touch);
        return;
    }
    if (!touch_)
        return;
    auto touch = touch_;
    touch->previousLocation_ = touch->location_;
    touch->location_ = location;
    touch->timestamp_ = now;
    touch->phase_ = phase;
    // Dropped before delivery, so handlers of the last event see no touch in progress; the local
    // pointer keeps it alive until they return.
    if (phase == UITouch::Phase::ended || phase == UITouch::Phase::cancelled)
        touch_.reset();
    deliver(touch);
}

void UIWindow::deliver(const std::shared_ptr<UITouch>& touch)
{
    UIEvent event { { touch }, touch->timestamp() };
    if (touchFilter_ && touchFilter_(*touch, event))
        return;
    // Recognisers see every event before the view; one that takes the touch keeps the
    // view from seeing more of it.
    for (const auto& recognizer : std::vector<std::shared_ptr<UIGestureRecognizer>>(touch->recognizers_))
        recognizer->handleTouch(touch, event);
    // Read only after the recognisers ran, since one of them may have transferred the touch to
    // another view.
    auto view = touch->view();
    if (!view || touch->viewCancelled_)
        return;
    const UITouchSet touches { touch };
    switch (touch->phase()) {
    case UITouch::Phase::began:
        touch->viewSawBegan_ = true;
        view->touchesBegan(touches, event);
        break;
    case UITouch::Phase::moved:
    case UITouch::Phase::stationary:
        view->touchesMoved(touches, event);
        break;
    case UITouch::Phase::ended:
        view->touchesEnded(touches, event);
        break;
    case UITouch::Phase::cancelled:
        view->touchesCancelled(touches, event);
        break;
    }
}

void UIWindow::transferTouch(const std::shared_ptr<UIView>& view)
{
    if (!touch_ || !view)
        return;
    auto previous = touch_->view();
    touch_->view_ = view;
    if (!previous || previous == view)
        return;
    // A copy carries the cancelled phase to the old view, because the real touch goes on with its
    // own phase for the new one.
    auto cancelled = std::make_shared<UITouch>(*touch_);
    cancelled->phase_ = UITouch::Phase::cancelled;
    cancelled->view_ = previous;
    previous->touchesCancelled({ cancelled }, UIEvent { { cancelled }, cancelled->timestamp() });
}

bool UIWindow::scrollWheel(CGPoint location, CGPoint delta)
{
    layoutPass();
    auto view = hitTest(location, nullptr);
    return view && view->scrollWheel(delta);
}

// ---- touches ----

CGPoint UITouch::location(const UIView* view) const
{
    // The stored point is in window points, which is what the null source view stands for; a null
    // `view` returns it unconverted.
    return view ? view->convertPointFrom(location_, nullptr) : location_;
}

CGPoint UITouch::previousLocation(const UIView* view) const
{
    return view ? view->convertPointFrom(previousLocation_, nullptr) : previousLocation_;
}

} // namespace platform
