#pragma once

// A view whose content is larger than itself. The content offset is the bounds origin:
// moving it shifts every subview, so subviews are placed in content coordinates. The
// scroll view moves the offset when the user drags (mouse or finger), turns the mouse
// wheel, or lets go with some speed (the content glides on and slows down exponentially
// on the main loop's clock); past an edge the content stretches while dragged and springs
// back when let go, when bouncing is allowed.
//
// While the user drags, and until the content has come to rest, the main loop runs in its
// tracking mode, so timers of the default mode wait (as they do on a phone during a
// scroll). The motion is computed from the loop's clock, not from frame counts, so tests
// on virtual time see the same path as the game at any frame rate.
//
// Touches reach the scroll view through the responder chain: a subview that passes its
// touches on (the default) lets the user drag the content from anywhere on it. Once a
// drag starts, the touch is taken away from that subview (it is told the touch was
// cancelled). Scroll indicators are never drawn. Main thread only.

#include "platform/runloop/Clock.hpp"
#include "platform/ui/collections/UIScrollViewDelegate.hpp"
#include "platform/ui/core/UIView.hpp"

#include <deque>
#include <memory>

namespace platform {

class Timer;

enum class UIScrollViewContentInsetAdjustmentBehavior {
    // The safe area is added at the top and bottom, and at the sides when the content
    // scrolls sideways.
    automatic,
    // The safe area is added along each axis in which the content scrolls.
    scrollableAxes,
    // The content inset is used as it is.
    never,
    // The safe area is always added on all four sides.
    always,
};

class UIScrollView : public UIView {
public:
    enum class Animated { no, yes };

    // ---- creation ----
    static std::shared_ptr<UIScrollView> create(const CGRect& frame = CGRect::zero());
    ~UIScrollView() override;

    // ---- content ----
    // The point of the content shown at the top left corner of the bounds (the bounds
    // origin). Setting it stops any motion in progress and may lie outside the range
    // that dragging reaches. An offset that is not finite is ignored and reported as a
    // problem (platform::reportProblem) at the caller's location.
    CGPoint contentOffset() const { return bounds().origin; }
    void setContentOffset(CGPoint offset, const std::source_location& location = std::source_location::current());
    // Moves there over a short ease-out animation (or at once), then tells the delegate.
    void setContentOffset(CGPoint offset, Animated animated,
        const std::source_location& location = std::source_location::current());
    CGSize contentSize() const { return contentSize_; }
    void setContentSize(CGSize size);
    // Room kept around the content (for a bar over it, say), in addition to the safe area
    // as the adjustment behaviour decides.
    UIEdgeInsets contentInset() const { return contentInset_; }
    void setContentInset(const UIEdgeInsets& inset);
    UIScrollViewContentInsetAdjustmentBehavior contentInsetAdjustmentBehavior() const { return adjustmentBehavior_; }
    void setContentInsetAdjustmentBehavior(UIScrollViewContentInsetAdjustmentBehavior behavior);
    // The inset actually used: the content inset plus the safe area the behaviour adds.
    UIEdgeInsets adjustedContentInset() const;
    // Called when the adjusted inset changes.
    virtual void adjustedContentInsetDidChange() { }

    // The offsets a drag can rest at: from minus the adjusted top-left inset to where the
    // content's far edge (plus its inset) meets the bounds' far edge.
    CGPoint minimumContentOffset() const;
    CGPoint maximumContentOffset() const;

    // ---- behaviour ----
    // Whether the content may be pulled past its edges (true by default).
    bool bounces() const { return bounces_; }
    void setBounces(bool bounces) { bounces_ = bounces; }
    // Whether the content bounces along an axis even when it fits (false by default).
    bool alwaysBounceVertical() const { return alwaysBounceVertical_; }
    void setAlwaysBounceVertical(bool bounce) { alwaysBounceVertical_ = bounce; }
    bool alwaysBounceHorizontal() const { return alwaysBounceHorizontal_; }
    void setAlwaysBounceHorizontal(bool bounce) { alwaysBounceHorizontal_ = bounce; }
    // Kept for the screens that set them; indicators are never drawn.
    bool showsVerticalScrollIndicator() const { return showsVerticalIndicator_; }
    void setShowsVerticalScrollIndicator(bool shows) { showsVerticalIndicator_ = shows; }
    bool showsHorizontalScrollIndicator() const { return showsHorizontalIndicator_; }
    void setShowsHorizontalScrollIndicator(bool shows) { showsHorizontalIndicator_ = shows; }

    // ---- state ----
    // A touch is down on the content (it may not have moved yet).
    bool isTracking() const { return tracking_; }
    // The touch has moved far enough to drag the content.
    bool isDragging() const { return dragging_; }
    // The content moves on after a drag (gliding or bouncing back).
    bool isDecelerating() const { return motion_ == Motion::decelerating; }

    // ---- scrolling ----
    // Scrolls as little as needed to show the rectangle (content coordinates) inside the
    // bounds less the adjusted inset. A rectangle larger than that area shows its
    // top-left part. Stays within the range a drag can reach.
    void scrollRectToVisible(const CGRect& rect, Animated animated);

    // ---- delegate ----
    std::shared_ptr<UIScrollViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<UIScrollViewDelegate> delegate) { delegate_ = std::move(delegate); }

    // ---- events ----
    // The touch that came down first drives the drag (its window location is what
    // counts); others are ignored.
    void touchesBegan(const UITouchSet& touches, const UIEvent& event) override;
    void touchesMoved(const UITouchSet& touches, const UIEvent& event) override;
    void touchesEnded(const UITouchSet& touches, const UIEvent& event) override;
    void touchesCancelled(const UITouchSet& touches, const UIEvent& event) override;
    // Moves the offset by the delta at once, within the range a drag rests in, along the
    // axes that scroll. Unhandled (passed on) when nothing could move.
    bool scrollWheel(CGPoint delta) override;

    // ---- layout ----
    void layoutSubviews() override;
    void safeAreaInsetsDidChange() override;
    void didMoveToWindow() override;

protected:
    friend class UIView;
    UIScrollView();
    // Scroll views clip their content to their bounds.
    std::shared_ptr<CALayer> makeLayer() override;

    // Whether the content can be dragged along each axis: it is larger than the visible
    // area, or it bounces there even when it fits.
    bool scrollsHorizontally() const;
    bool scrollsVertically() const;
    // The offset moved into the resting range along each axis.
    CGPoint clampedOffset(CGPoint offset) const;
    // Re-reads the adjusted inset after something it depends on changed; keeps an offset
    // that rested at the top (or left) edge there, and keeps a resting offset in range.
    void updateAdjustedContentInset();
    // The touch this view is dragging with, if any.
    const std::shared_ptr<UITouch>& trackedTouch() const { return trackedTouch_; }
    // True while a touch that stopped a gliding or animating content is down: such a
    // touch only stops the motion.
    bool touchStoppedMotion() const { return touchStoppedMotion_; }

private:
    enum class Motion { none, decelerating, animating };
    struct Sample {
        Clock::time_point time;
        CGPoint location; // window coordinates
    };
    struct AxisMotion;
    class TrackingMode;

    // Moves the offset without stopping the motion and tells the delegate.
    void moveContentOffset(CGPoint offset);
    // A drag's offset with the part past an edge stretched (or cut off without bouncing),
    // and back.
    CGPoint rubberBandedOffset(CGPoint offset) const;
    CGPoint unstretchedOffset(CGPoint offset) const;
    void beginDragging(CGPoint location);
    void endDragging(bool cancelled);
    CGPoint releaseVelocity() const;
    void startMotion(Motion motion);
    void stopMotion();
    void step();
    bool axisScrolls(bool contentExceeds, bool alwaysBounce) const;
    std::shared_ptr<UIScrollView> sharedScrollView();

    CGSize contentSize_;
    UIEdgeInsets contentInset_;
    UIEdgeInsets lastAdjustedInset_;
    UIScrollViewContentInsetAdjustmentBehavior adjustmentBehavior_ = UIScrollViewContentInsetAdjustmentBehavior::automatic;
    bool bounces_ = true;
    bool alwaysBounceVertical_ = false;
    bool alwaysBounceHorizontal_ = false;
    bool showsVerticalIndicator_ = true;
    bool showsHorizontalIndicator_ = true;
    std::weak_ptr<UIScrollViewDelegate> delegate_;

    std::shared_ptr<UITouch> trackedTouch_;
    bool tracking_ = false;
    bool dragging_ = false;
    bool touchStoppedMotion_ = false;
    CGPoint dragStartLocation_;
    CGPoint dragStartOffset_;
    std::deque<Sample> samples_;

    Motion motion_ = Motion::none;
    std::unique_ptr<AxisMotion> motionX_;
    std::unique_ptr<AxisMotion> motionY_;
    std::shared_ptr<Timer> frameTimer_;
    std::unique_ptr<TrackingMode> trackingMode_;
};

} // namespace platform
