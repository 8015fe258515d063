#pragma once

#include "platform/ui/core/UITouch.hpp"

#include <memory>
#include <vector>

namespace platform {

using UITouchSet = std::vector<std::shared_ptr<UITouch>>;

// The base of everything that takes touches: views, view controllers, the window. A touch
// event that a responder does not handle goes on to its next responder (a view's is its
// controller when it is a controller's root view, else its superview).
class UIResponder : public std::enable_shared_from_this<UIResponder> {
public:
    virtual ~UIResponder() = default;
    UIResponder(const UIResponder&) = delete;
    UIResponder& operator=(const UIResponder&) = delete;

    virtual UIResponder* nextResponder() const { return nullptr; }

    // ---- events ----
    // The defaults pass the touches on to the next responder.
    virtual void touchesBegan(const UITouchSet& touches, const UIEvent& event);
    virtual void touchesMoved(const UITouchSet& touches, const UIEvent& event);
    virtual void touchesEnded(const UITouchSet& touches, const UIEvent& event);
    virtual void touchesCancelled(const UITouchSet& touches, const UIEvent& event);
    // A turn of the mouse wheel (or a two-finger swipe) by `delta` points of content
    // (positive y shows content further down). Returns whether it was handled; the
    // default passes it to the next responder.
    virtual bool scrollWheel(CGPoint delta);

protected:
    UIResponder() = default;
};

} // namespace platform
