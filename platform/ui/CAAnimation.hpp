#pragma once

#include "platform/graphics/CGAffineTransform.hpp"
#include "platform/runloop/Clock.hpp"

#include <functional>

namespace platform {

// The values of a layer as they are drawn: its model values with the running animations
// applied on top.
struct LayerPresentation {
    CGRect bounds;
    CGPoint position;
    CGAffineTransform transform;
    double opacity = 1;
};

// The base of every layer animation. A layer keeps its animations by key; on each frame it
// asks every one of them to change the presentation for the current time, in the order
// they were added. Subclasses say what they animate and when they are done.
class CAAnimation {
public:
    virtual ~CAAnimation() = default;

    // Changes the presentation for `now`. `begin` is when the animation was added (plus
    // its own delay, if the subclass keeps one).
    virtual void apply(LayerPresentation& presentation, Clock::time_point begin, Clock::time_point now) const = 0;
    // True once the animation has nothing more to show at `now`; the layer then removes it
    // and calls its completion.
    virtual bool isFinished(Clock::time_point begin, Clock::time_point now) const = 0;

    // Called once, on the main loop, when the animation ends (finished: it ran to its end;
    // false: it was removed or replaced first).
    std::function<void(bool finished)> completion;
};

} // namespace platform
