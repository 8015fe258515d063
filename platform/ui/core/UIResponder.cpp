/*
 * Carries an unhandled event along the responder chain by recursion: each default calls the same
 * method on nextResponder(), until an override does not pass it on or the next responder is null,
 * where touches are dropped silently.
 */
#include "platform/ui/core/UIResponder.hpp"

namespace platform {

void UIResponder::touchesBegan(const UITouchSet& touches, const UIEvent& event)
{
    if (auto* next = nextResponder())
        next->touchesBegan(touches, event);
}

void UIResponder::touchesMoved(const UITouchSet& touches, const UIEvent& event)
{
    if (auto* next = nextResponder())
        next->touchesMoved(touches, event);
}

void UIResponder::touchesEnded(const UITouchSet& touches, const UIEvent& event)
{
    if (auto* next = nextResponder())
        next->touchesEnded(touches, event);
}

void UIResponder::touchesCancelled(const UITouchSet& touches, const UIEvent& event)
{
    if (auto* next = nextResponder())
        next->touchesCancelled(touches, event);
}

bool UIResponder::scrollWheel(CGPoint delta)
{
    auto* next = nextResponder();
    // At the chain's end this gives false, which returns through every default to the first
    // caller.
    return next && next->scrollWheel(delta);
}

} // namespace platform
