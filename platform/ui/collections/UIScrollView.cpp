/*
 * Moves a view's bounds origin in response to touches, wheel turns and timer frames, within a
 * range derived from content size, insets and bounds size. Touches are sampled and, past a
 * threshold, become a drag whose overshoot is rubber-banded; letting go hands position and speed
 * to one motion object per axis. A repeating timer then evaluates both at the loop's current time
 * until they rest. Offset changes made here go through moveContentOffset(), which calls the
 * delegate, so code after that call has to expect changed state.
 */
#include "platform/ui/collections/UIScrollView.hpp"

#include "platform/foundation/ProblemReport.hpp"
#include "platform/runloop/RunLoop.hpp"
#include "platform/runloop/Timer.hpp"
#include "platform/ui/core/UIWindow.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace platform {

namespace {

// How far (points, along an axis that scrolls) a touch moves before it drags the content.
constexpr CGFloat dragThreshold = 10;
// The release speed is measured over the touch's last tenth of a second.
constexpr double velocityWindow = 0.1;
// Gliding content keeps 0.998 of its speed every millisecond: v(t) = v0 · e^(−λt).
const double decelerationLambda = -1000.0 * std::log(0.998);
// Below this speed (points per second) gliding content stops, and a release does not glide.
constexpr double restingSpeed = 10;
// The spring that pulls stretched content back to its edge: critically damped, so it
// settles without swinging back past the edge.
constexpr double springOmega = 14;
constexpr double springRestDistance = 0.5;
// How much of a drag past an edge moves the content (the rest is resistance).
constexpr double rubberBandFactor = 0.55;
constexpr double animationDuration = 0.3;
constexpr double frameInterval = 1.0 / 60;

double seconds(Clock::duration duration) { return std::chrono::duration<double>(duration).count(); }

// A caller's offset that is not finite is ignored, and reported as the caller's mistake.
bool isFiniteOffset(CGPoint offset, const std::source_location& location)
{
    if (std::isfinite(offset.x) && std::isfinite(offset.y))
        return true;
    reportProblem("UIScrollView: a content offset that is not finite", "it is ignored", location);
    return false;
}

// A drag `overshoot` points past an edge shows as this much, approaching the visible
// length without reaching it.
double stretched(double overshoot, double length)
{
    // The floor of 1 keeps the division defined for a view of zero size. An overshoot of 100 in a
    // length of 500 gives (1 − 1/1.11) · 500, about 49.5 points.
    length = std::max(length, 1.0);
    return (1 - 1 / (overshoot * rubberBandFactor / length + 1)) * length;
}

// The overshoot that stretches to `shown` (the inverse of stretched()).
double unstretched(double shown, double length)
{
    length = std::max(length, 1.0);
    // Content can be placed further out than a drag could stretch it, so the fraction is capped to
    // keep 1 / (1 − fraction) finite and positive. About 49.5 shown in a length of 500 gives back
    // 100.
    const double fraction = std::min(shown / length, 0.99);
    return length / rubberBandFactor * (1 / (1 - fraction) - 1);
}

// Maps a raw drag offset to the one shown: unchanged between low and high, damped beyond them, or
// cut off at the edge without bouncing. With low 0, length 500 and bouncing, −100 becomes about
// −49.5.
double bandAxis(double offset, double low, double high, double length, bool bounces)
{
    if (offset < low)
        return bounces ? low - stretched(low - offset, length) : low;
    if (offset > high)
        return bounces ? high + stretched(offset - high, length) : high;
    return offset;
}

double unbandAxis(double offset, double low, double high, double length)
{
    if (offset < low)
        return low - unstretched(low - offset, length);
    if (offset > high)
        return high + unstretched(offset - high, length);
    return offset;
}

} // namespace

// The motion of the offset along one axis, as a function of the loop's clock: a glide
// that slows down exponentially (and hits a spring at an edge), a spring back to an edge,
// or an eased animation to a target.
struct UIScrollView::AxisMotion {
    // A decay turns into a spring at an edge that bounces, or into rest; spring and glide end in
    // rest, which is final.
    enum class Kind { rest, decay, spring, glide };

    Kind kind = Kind::rest;
    Clock::time_point start {};
    double from = 0;     // position at start
    double velocity = 0; // points per second at start (decay, spring)
    double to = 0;       // resting position (rest), edge (spring) or target (glide)
    double low = 0, high = 0;
    bool bounces = true;

    static AxisMotion rest(double at) { return { Kind::rest, {}, at, 0, at }; }

    // What a release at `position` with `speed` leads to, given the resting range.
    static AxisMotion release(Clock::time_point now, double position, double speed, double low, double high, bool bounces)
    {
        if (!std::isfinite(speed))
            speed = 0;
        if (position < low || position > high)
            return { Kind::spring, now, position, speed, std::clamp(position, low, high), low, high, bounces };
        // Dropping slow releases here also guarantees that a decay starts with a non-zero
        // velocity, which advance() divides by.
        if (std::abs(speed) < restingSpeed)
            return rest(position);
        return { Kind::decay, now, position, speed, position, low, high, bounces };
    }

    static AxisMotion glideTo(Clock::time_point now, double position, double target)
    {
        return { Kind::glide, now, position, 0, target };
    }

    bool isResting() const { return kind == Kind::rest; }

    // The position at `now`, moving on to the next kind of motion when one ends.
    double advance(Clock::time_point now)
    {
        const double t = std::max(0.0, seconds(now - start));
        switch (kind) {
        case Kind::rest:
            return to;
        case Kind::decay: {
            const double decay = std::exp(-decelerationLambda * t);
            const double position = from + velocity / decelerationLambda * (1 - decay);
            if (position < low || position > high) {
                const double edge = position < low ? low : high;
                if (!bounces) {
                    *this = rest(edge);
                    return edge;
                }
                // When the glide reached the edge, and how fast it was going then.
                const double ratio = std::clamp((edge - from) * decelerationLambda / velocity, 0.0, 1.0);
                // Solves the decay for the moment of crossing. From 0 at 1000 points per second
                // with the edge at 100, the ratio is about 0.2, so the edge is reached after about
                // 0.11 s at about 800 points per second. A ratio of 1 would need log(0), so the
                // elapsed time is used instead.
                const double reached = ratio >= 1 ? t : std::min(t, -std::log(1 - ratio) / decelerationLambda);
                const double speed = velocity * std::exp(-decelerationLambda * reached);
                *this = { Kind::spring, start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(reached)),
                    edge, speed, edge, low, high, bounces };
                // The spring began at the crossing, not at this frame, so evaluating it now
                // includes the time already spent past the edge. The kind has changed, so the
                // recursion goes one level deep.
                return advance(now);
            }
            if (std::abs(velocity * decay) < restingSpeed)
                *this = rest(position);
            return position;
        }
        case Kind::spring: {
            // x(t) = (x0 + (v0 + ω·x0)·t)·e^(−ωt), the displacement from the edge.
            const double x0 = from - to;
            const double b = velocity + springOmega * x0;
            const double e = std::exp(-springOmega * t);
            const double x = (x0 + b * t) * e;
            const double v = (b - springOmega * (x0 + b * t)) * e;
            // Position and speed both have to be small: a glide that has just hit the edge has no
            // displacement but may still be fast. The t > 0 test keeps a spring from ending at its
            // first instant.
            if (t > 0 && std::abs(x) < springRestDistance && std::abs(v) < restingSpeed) {
                *this = rest(to);
                return to;
            }
            return to + x;
        }
        case Kind::glide: {
            const double u = std::min(1.0, t / animationDuration);
            // Cubic ease-out: half way through the duration, 1 − 0.5³ = 0.875 of the distance is
            // covered.
            const double eased = 1 - std::pow(1 - u, 3);
            if (u >= 1) {
                *this = rest(to);
                return to;
            }
            return from + (to - from) * eased;
        }
        }
        return to;
    }
};

// Puts the main loop in its tracking mode for as long as any scroll view holds one.
class UIScrollView::TrackingMode {
public:
    TrackingMode()
    {
        // Several scroll views may hold one at once, so the first holder switches the mode and the
        // last switches it back. Without the count, one view coming to rest would end tracking for
        // another that still moves.
        if (depth()++ == 0)
            RunLoop::main().setCurrentMode(RunLoop::Mode::tracking);
    }
    ~TrackingMode()
    {
        if (--depth() == 0)
            RunLoop::main().setCurrentMode(RunLoop::Mode::defaultMode);
    }
    TrackingMode(const TrackingMode&) = delete;
    TrackingMode& operator=(const TrackingMode&) = delete;

private:
    static int& depth()
    {
        static int count = 0;
        return count;
    }
};

// ---- creation ----

std::shared_ptr<UIScrollView> UIScrollView::create(const CGRect& frame) { return make<UIScrollView>(frame); }

// Defined here, where AxisMotion and TrackingMode are complete types, because the unique_ptr
// members need that to delete them.
UIScrollView::UIScrollView() = default;

UIScrollView::~UIScrollView() = default;

std::shared_ptr<CALayer> UIScrollView::makeLayer()
{
    auto layer = CALayer::create();
    layer->setMasksToBounds(true);
    return layer;
}

std::shared_ptr<UIScrollView> UIScrollView::sharedScrollView()
{
    return std::static_pointer_cast<UIScrollView>(sharedFromThis());
}

// ---- content ----

void UIScrollView::setContentOffset(CGPoint offset, const std::source_location& location)
{
    stopMotion();
    if (isFiniteOffset(offset, location))
        moveContentOffset(offset);
}

void UIScrollView::setContentOffset(CGPoint offset, Animated animated, const std::source_location& location)
{
    // Motion runs just while the view is in a window, so without one the offset is set at once.
    // That path makes no scrollViewDidEndScrollingAnimation() call.
    if (animated == Animated::no || !window()) {
        setContentOffset(offset, location);
        return;
    }
    stopMotion();
    if (!isFiniteOffset(offset, location) || offset == contentOffset())
        return;
    const auto now = RunLoop::main().now();
    const CGPoint current = contentOffset();
    motionX_ = std::make_unique<AxisMotion>(AxisMotion::glideTo(now, current.x, offset.x));
    motionY_ = std::make_unique<AxisMotion>(AxisMotion::glideTo(now, current.y, offset.y));
    startMotion(Motion::animating);
}

void UIScrollView::moveContentOffset(CGPoint offset)
{
    // Returning on an unchanged offset lets layout settle: layoutSubviews() leads here, and a real
    // move requests another layout pass.
    if (!std::isfinite(offset.x) || !std::isfinite(offset.y) || offset == contentOffset())
        return;
    CGRect b = bounds();
    b.origin = offset;
    setBounds(b);
    setNeedsLayout();
    if (auto delegate = this->delegate()) {
        // The delegate may drop the last outside reference to the view; this one keeps it alive
        // until the call returns.
        auto protector = sharedFromThis();
        delegate->scrollViewDidScroll(*this);
    }
}

void UIScrollView::setContentSize(CGSize size)
{
    size.width = std::isfinite(size.width) ? std::max(size.width, 0.0) : 0;
    size.height = std::isfinite(size.height) ? std::max(size.height, 0.0) : 0;
    if (size == contentSize_)
        return;
    contentSize_ = size;
    // A smaller size can leave the offset out of range: going from 2000 to 800 points in a
    // 500-point view without insets pulls a resting offset of 1500 back to 300.
    updateAdjustedContentInset();
}

void UIScrollView::setContentInset(const UIEdgeInsets& inset)
{
    if (inset == contentInset_)
        return;
    contentInset_ = inset;
    updateAdjustedContentInset();
}

void UIScrollView::setContentInsetAdjustmentBehavior(UIScrollViewContentInsetAdjustmentBehavior behavior)
{
    if (behavior == adjustmentBehavior_)
        return;
    adjustmentBehavior_ = behavior;
    updateAdjustedContentInset();
}

UIEdgeInsets UIScrollView::adjustedContentInset() const
{
    using Behavior = UIScrollViewContentInsetAdjustmentBehavior;
    if (adjustmentBehavior_ == Behavior::never)
        return contentInset_;
    const UIEdgeInsets safe = safeAreaInsets();
    const CGSize size = bounds().size;
    // Whether an axis scrolls is judged without the safe area, which depends on it.
    const bool horizontal = contentSize_.width + contentInset_.left + contentInset_.right > size.width || alwaysBounceHorizontal_;
    const bool vertical = contentSize_.height + contentInset_.top + contentInset_.bottom > size.height || alwaysBounceVertical_;
    bool addHorizontal = true, addVertical = true;
    switch (adjustmentBehavior_) {
    case Behavior::automatic:
        addHorizontal = horizontal;
        break;
    case Behavior::scrollableAxes:
        addHorizontal = horizontal;
        addVertical = vertical;
        break;
    case Behavior::always:
    case Behavior::never:
        break;
    }
    UIEdgeInsets inset = contentInset_;
    if (addVertical) {
        inset.top += safe.top;
        inset.bottom += safe.bottom;
    }
    if (addHorizontal) {
        inset.left += safe.left;
        inset.right += safe.right;
    }
    return inset;
}

CGPoint UIScrollView::minimumContentOffset() const
{
    const UIEdgeInsets inset = adjustedContentInset();
    return { -inset.left, -inset.top };
}

CGPoint UIScrollView::maximumContentOffset() const
{
    const UIEdgeInsets inset = adjustedContentInset();
    const CGSize size = bounds().size;
    // max() keeps the upper limit from falling below the lower one when the content is smaller
    // than the view, since std::clamp() requires low ≤ high. Without insets, 300 points of content
    // in a 500-point view give max(0, −200) = 0.
    return { std::max(-inset.left, contentSize_.width + inset.right - size.width),
        std::max(-inset.top, contentSize_.height + inset.bottom - size.height) };
}

CGPoint UIScrollView::clampedOffset(CGPoint offset) const
{
    const CGPoint low = minimumContentOffset(), high = maximumContentOffset();
    return { std::clamp(offset.x, low.x, high.x), std::clamp(offset.y, low.y, high.y) };
}

bool UIScrollView::axisScrolls(bool contentExceeds, bool alwaysBounce) const
{
    return contentExceeds || (bounces_ && alwaysBounce);
}

bool UIScrollView::scrollsHorizontally() const
{
    return axisScrolls(maximumContentOffset().x > minimumContentOffset().x, alwaysBounceHorizontal_);
}

bool UIScrollView::scrollsVertically() const
{
    return axisScrolls(maximumContentOffset().y > minimumContentOffset().y, alwaysBounceVertical_);
}

void UIScrollView::updateAdjustedContentInset()
{
    const UIEdgeInsets inset = adjustedContentInset();
    const UIEdgeInsets old = std::exchange(lastAdjustedInset_, inset);
    const bool changed = inset != old;
    // During a touch or a motion the offset may be stretched past an edge on purpose; clamping it
    // then would make the content jump.
    if (!tracking_ && motion_ == Motion::none) {
        CGPoint offset = contentOffset();
        // Content resting at its top (or left) edge stays there when the inset changes.
        if (changed && offset.x == -old.left)
            offset.x = -inset.left;
        // When the top inset grows from 0 to 44, an offset of 0 becomes −44, while an offset of
        // 200 is left to the clamp below.
        if (changed && offset.y == -old.top)
            offset.y = -inset.top;
        moveContentOffset(clampedOffset(offset));
    }
    if (changed)
        adjustedContentInsetDidChange();
}

// ---- scrolling ----

void UIScrollView::scrollRectToVisible(const CGRect& rect, Animated animated)
{
    if (rect.isNull() || !std::isfinite(rect.origin.x) || !std::isfinite(rect.origin.y))
        return;
    const CGRect visible = bounds().inset(adjustedContentInset());
    const CGRect target = rect.standardized();
    CGPoint offset = contentOffset();
    auto axis = [](CGFloat& offset, CGFloat min, CGFloat max, CGFloat visibleMin, CGFloat visibleMax) {
        // A rectangle that is too large or starts before the visible area is aligned by its near
        // edge, one that ends after it by its far edge. With 100 to 600 visible, 580 to 650 moves
        // the offset by 50, and 120 to 200 leaves it alone.
        if (max - min >= visibleMax - visibleMin || min < visibleMin)
            offset += min - visibleMin;
        else if (max > visibleMax)
            offset += max - visibleMax;
    };
    axis(offset.x, target.minX(), target.maxX(), visible.minX(), visible.maxX());
    axis(offset.y, target.minY(), target.maxY(), visible.minY(), visible.maxY());
    setContentOffset(clampedOffset(offset), animated);
}

// ---- motion ----

void UIScrollView::startMotion(Motion motion)
{
    motion_ = motion;
    // An animation to a set offset does not enter tracking mode. After a drag the object is still
    // held, so the loop does not drop back to its default mode between drag and glide.
    if (motion == Motion::decelerating && !trackingMode_)
        trackingMode_ = std::make_unique<TrackingMode>();
    // The view owns the timer, so a strong reference in the timer's callback would form a cycle
    // that keeps both alive.
    std::weak_ptr<UIScrollView> weak = sharedScrollView();
    frameTimer_ = Timer::create(frameInterval, Timer::Repeat::repeating, [weak](Timer&) {
        if (auto self = weak.lock())
            self->step();
    });
    // Common mode lets the timer fire while the loop is in tracking mode, which a glide itself
    // switches on.
    RunLoop::main().add(frameTimer_, RunLoop::Mode::common);
}

void UIScrollView::stopMotion()
{
    if (motion_ == Motion::none)
        return;
    motion_ = Motion::none;
    frameTimer_.reset();
    motionX_.reset();
    motionY_.reset();
    if (!dragging_)
        trackingMode_.reset();
}

void UIScrollView::step()
{
    if (motion_ == Motion::none || !motionX_ || !motionY_)
        return;
    auto protector = sharedFromThis();
    const auto now = RunLoop::main().now();
    // Both axes are evaluated before the offset moves, because the delegate called from there may
    // stop the motion and destroy these objects.
    const CGPoint offset { motionX_->advance(now), motionY_->advance(now) };
    const Motion motion = motion_;
    moveContentOffset(offset);
    // The delegate may have stopped or restarted the motion.
    if (motion_ != motion || !motionX_ || !motionY_ || !motionX_->isResting() || !motionY_->isResting())
        return;
    // Stopping before the delegate is told lets it start a new motion from the callback without
    // that being cleared here. The kind was saved above because stopMotion() resets it.
    stopMotion();
    if (auto delegate = this->delegate()) {
        if (motion == Motion::decelerating)
            delegate->scrollViewDidEndDecelerating(*this);
        else
            delegate->scrollViewDidEndScrollingAnimation(*this);
    }
}

// ---- dragging ----

CGPoint UIScrollView::rubberBandedOffset(CGPoint offset) const
{
    const CGPoint low = minimumContentOffset(), high = maximumContentOffset();
    const CGSize size = bounds().size;
    return { bandAxis(offset.x, low.x, high.x, size.width, bounces_),
        bandAxis(offset.y, low.y, high.y, size.height, bounces_) };
}

CGPoint UIScrollView::unstretchedOffset(CGPoint offset) const
{
    const CGPoint low = minimumContentOffset(), high = maximumContentOffset();
    const CGSize size = bounds().size;
    return { unbandAxis(offset.x, low.x, high.x, size.width), unbandAxis(offset.y, low.y, high.y, size.height) };
}

void UIScrollView::touchesBegan(const UITouchSet& touches, const UIEvent&)
{
    if (touches.empty() || trackedTouch_)
        return;
    const auto& touch = touches.front();
    // Has to be read before stopMotion(), which clears motion_.
    touchStoppedMotion_ = motion_ != Motion::none;
    stopMotion();
    trackedTouch_ = touch;
    tracking_ = true;
    dragging_ = false;
    dragStartLocation_ = touch->locationInWindow();
    samples_.clear();
    samples_.push_back({ touch->timestamp(), touch->locationInWindow() });
}

void UIScrollView::touchesMoved(const UITouchSet& touches, const UIEvent&)
{
    if (touches.empty() || touches.front() != trackedTouch_)
        return;
    auto protector = sharedFromThis();
    const auto& touch = touches.front();
    const CGPoint location = touch->locationInWindow();
    samples_.push_back({ touch->timestamp(), location });
    while (samples_.size() > 2 && seconds(touch->timestamp() - samples_.front().time) > velocityWindow)
        samples_.pop_front();
    if (!dragging_) {
        // Movement along an axis that does not scroll counts as zero, so a sideways swipe over a
        // vertical list starts no drag. With both axes scrolling, 6 and 8 points make exactly the
        // threshold of 10.
        const CGFloat dx = scrollsHorizontally() ? location.x - dragStartLocation_.x : 0;
        const CGFloat dy = scrollsVertically() ? location.y - dragStartLocation_.y : 0;
        if (std::hypot(dx, dy) < dragThreshold)
            return;
        beginDragging(location);
        if (!dragging_ || trackedTouch_ != touch)
            return;
    }
    // Computed from the start of the drag, not from the previous offset, so the rubber band is
    // applied once to the whole overshoot and not again to an already damped value.
    CGPoint raw = dragStartOffset_;
    if (scrollsHorizontally())
        raw.x -= location.x - dragStartLocation_.x;
    if (scrollsVertically())
        raw.y -= location.y - dragStartLocation_.y;
    moveContentOffset(rubberBandedOffset(raw));
}

void UIScrollView::beginDragging(CGPoint location)
{
    dragging_ = true;
    // Measuring from here leaves out the distance spent reaching the threshold, so the content
    // does not jump by it.
    dragStartLocation_ = location;
    // Content caught while stretched is converted to its raw offset; the next move damps it again,
    // so it continues from where it was shown.
    dragStartOffset_ = unstretchedOffset(contentOffset());
    if (!trackingMode_)
        trackingMode_ = std::make_unique<TrackingMode>();
    // The subview the touch started in no longer gets it.
    if (auto* w = window())
        w->transferTouch(sharedFromThis());
    if (auto delegate = this->delegate())
        delegate->scrollViewWillBeginDragging(*this);
}

void UIScrollView::touchesEnded(const UITouchSet& touches, const UIEvent&)
{
    if (touches.empty() || touches.front() != trackedTouch_)
        return;
    const auto& touch = touches.front();
    // The lift is a sample too. After a finger has rested longer than the velocity window, the
    // earlier samples are too old, this one is left alone and the speed is zero.
    samples_.push_back({ touch->timestamp(), touch->locationInWindow() });
    endDragging(false);
}

void UIScrollView::touchesCancelled(const UITouchSet& touches, const UIEvent&)
{
    // Only the touch being tracked counts; the copy a subview is cancelled with when a
    // drag takes its touch away passes by here too.
    if (touches.empty() || touches.front() != trackedTouch_)
        return;
    endDragging(true);
}

// Averages the speed over the samples inside the window. A finger moving up 30 points in 0.05 s
// gives −(−30) / 0.05 = 600, so the offset grows.
CGPoint UIScrollView::releaseVelocity() const
{
    if (samples_.size() < 2)
        return {};
    const Sample& last = samples_.back();
    auto first = std::find_if(samples_.begin(), samples_.end(),
        [&](const Sample& s) { return seconds(last.time - s.time) <= velocityWindow; });
    if (first == samples_.end())
        return {};
    const double dt = seconds(last.time - first->time);
    if (!(dt > 0))
        return {};
    // The content moves against the finger.
    return { scrollsHorizontally() ? -(last.location.x - first->location.x) / dt : 0,
        scrollsVertically() ? -(last.location.y - first->location.y) / dt : 0 };
}

void UIScrollView::endDragging(bool cancelled)
{
    auto protector = sharedFromThis();
    const bool wasDragging = dragging_;
    // Taken before the samples are cleared below. A touch that was cancelled or never dragged has
    // no speed but still goes through release(), so content it caught stretched springs back.
    const CGPoint velocity = cancelled || !wasDragging ? CGPoint {} : releaseVelocity();
    trackedTouch_.reset();
    samples_.clear();
    tracking_ = false;
    dragging_ = false;

    const auto now = RunLoop::main().now();
    const CGPoint offset = contentOffset();
    const CGPoint low = minimumContentOffset(), high = maximumContentOffset();
    motionX_ = std::make_unique<AxisMotion>(AxisMotion::release(now, offset.x, velocity.x, low.x, high.x, bounces_));
    motionY_ = std::make_unique<AxisMotion>(AxisMotion::release(now, offset.y, velocity.y, low.y, high.y, bounces_));
    const bool moves = !motionX_->isResting() || !motionY_->isResting();
    if (moves)
        startMotion(Motion::decelerating);
    else {
        motionX_.reset();
        motionY_.reset();
        trackingMode_.reset();
    }
    if (wasDragging) {
        // The motion is already set up, so the delegate may stop or replace it from this call;
        // `moves` tells it whether the content goes on moving.
        if (auto delegate = this->delegate())
            delegate->scrollViewDidEndDragging(*this, moves);
    }
}

// ---- wheel ----

bool UIScrollView::scrollWheel(CGPoint delta)
{
    if (dragging_)
        return true;
    CGPoint target = contentOffset();
    if (scrollsHorizontally() && std::isfinite(delta.x))
        target.x += delta.x;
    if (scrollsVertically() && std::isfinite(delta.y))
        target.y += delta.y;
    target = clampedOffset(target);
    // At an edge the clamped target equals the offset, for example 300 + 40 cut back to a maximum
    // of 300, and the turn goes to the base class.
    if (target == contentOffset())
        return UIView::scrollWheel(delta);
    setContentOffset(target);
    return true;
}

// ---- layout ----

void UIScrollView::layoutSubviews() { updateAdjustedContentInset(); }

void UIScrollView::safeAreaInsetsDidChange() { updateAdjustedContentInset(); }

void UIScrollView::didMoveToWindow()
{
    if (window())
        return;
    // Off screen nothing moves: the drag and any motion end where they are.
    stopMotion();
    trackedTouch_.reset();
    samples_.clear();
    tracking_ = false;
    dragging_ = false;
    // Needed besides stopMotion(), which returns early when nothing moves and keeps tracking mode
    // while a drag is on.
    trackingMode_.reset();
}

} // namespace platform
