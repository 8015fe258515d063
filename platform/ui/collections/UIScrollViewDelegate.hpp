#pragma once

namespace platform {

class UIScrollView;

// What a scroll view tells the object that follows it (held weakly by the scroll view).
// Every hook is optional; all run on the main thread.
class UIScrollViewDelegate {
public:
    virtual ~UIScrollViewDelegate() = default;

    // After every change of the content offset, whatever moved it.
    virtual void scrollViewDidScroll(UIScrollView&) { }
    // When a touch has moved far enough to drag the content.
    virtual void scrollViewWillBeginDragging(UIScrollView&) { }
    // When the dragging touch lifts; `willDecelerate` says whether the content moves on
    // (gliding or bouncing back) or has stopped.
    virtual void scrollViewDidEndDragging(UIScrollView&, bool /*willDecelerate*/) { }
    // When the content comes to rest after a drag.
    virtual void scrollViewDidEndDecelerating(UIScrollView&) { }
    // When an animated setContentOffset (or scroll to a rectangle or item) has arrived.
    virtual void scrollViewDidEndScrollingAnimation(UIScrollView&) { }
};

} // namespace platform
