#pragma once

#include "platform/graphics/CGPoint.hpp"
#include "platform/runloop/Clock.hpp"

#include <memory>
#include <vector>

namespace platform {

class UIView;
class UIWindow;
class UIGestureRecognizer;

// One finger (or the mouse) on the screen, from touch-down to lift. The window updates it
// as it moves; views and gesture recognisers read it. Locations are kept in window
// coordinates and converted on request.
class UITouch {
public:
    enum class Phase { began, moved, stationary, ended, cancelled };

    Phase phase() const { return phase_; }
    Clock::time_point timestamp() const { return timestamp_; }
    int tapCount() const { return tapCount_; }
    // The view the touch started in; it keeps receiving the touch wherever it moves.
    std::shared_ptr<UIView> view() const { return view_.lock(); }
    UIWindow* window() const { return window_; }

    // The location in the view's coordinates (the window's when view is null).
    CGPoint location(const UIView* view) const;
    CGPoint previousLocation(const UIView* view) const;
    CGPoint locationInWindow() const { return location_; }

    // The recognisers that look at this touch (the hit view's and its ancestors').
    const std::vector<std::shared_ptr<UIGestureRecognizer>>& gestureRecognizers() const { return recognizers_; }

private:
    friend class UIWindow;
    friend class UIGestureRecognizer;

    Phase phase_ = Phase::began;
    Clock::time_point timestamp_ {};
    int tapCount_ = 1;
    std::weak_ptr<UIView> view_;
    UIWindow* window_ = nullptr;
    CGPoint location_;
    CGPoint previousLocation_;
    std::vector<std::shared_ptr<UIGestureRecognizer>> recognizers_;
    bool viewSawBegan_ = false;  // the view got touchesBegan for this touch
    bool viewCancelled_ = false; // a recogniser took the touch: the view gets no more of it
};

// The touches of one input event. There is one touch at a time on the desktop.
struct UIEvent {
    std::vector<std::shared_ptr<UITouch>> touches;
    Clock::time_point timestamp {};
};

} // namespace platform
