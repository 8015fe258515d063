#pragma once

#include "platform/graphics/CGAffineTransform.hpp"
#include "platform/graphics/CGImage.hpp"
#include "platform/runloop/Clock.hpp"
#include "platform/ui/animation/CAMediaTimingFunction.hpp"

#include <cstdint>
#include <functional>
#include <optional>

namespace platform {

class CALayer;

// The values of a layer as they are drawn: its model values with the running animations
// applied on top.
struct LayerPresentation {
    CGRect bounds;
    CGPoint position;
    CGAffineTransform transform;
    double opacity = 1;
    // A running transition: the layer's earlier look (an image of `transitionRect`, in
    // the bounds space) fades out while the live content fades in, as
    // `transitionProgress` goes from 0 to 1.
    std::optional<CGImage> transitionImage;
    CGRect transitionRect;
    double transitionProgress = 1;
    // For content that changes with time without any other value changing (the frame a
    // vector animation shows): a new number means the layer must be drawn again.
    std::uint64_t contentFrame = 0;
};

// Whether an animation shows its first value while it waits for its begin time.
enum class CAFillMode { removed, backwards };

// The base of every layer animation, with the platform's timing model. A layer keeps its
// animations by key; on each frame it asks every one of them to change the presentation
// for the current time, in the order they were added.
//
// Timing: the animation starts `beginTime` seconds after it is added, runs cycles of
// `duration` seconds (0 means the platform's default, 0.25 s), each played backwards
// again when `autoreverses`, `repeatCount` times (0 counts as 1; infinity, or a count so
// large that it would end only after a century, never ends), shaped by `timingFunction`
// (linear when none). Once it has ended the layer removes it and its completion runs.
// Set everything before adding the animation; the layer does not copy it.
class CAAnimation {
public:
    virtual ~CAAnimation() = default;

    // ---- timing ----
    double duration = 0;
    double beginTime = 0;
    double repeatCount = 0;
    bool autoreverses = false;
    CAFillMode fillMode = CAFillMode::removed;
    std::optional<CAMediaTimingFunction> timingFunction;

    // The length of one cycle in seconds, after the default for 0.
    double cycleDuration() const;
    // Seconds from the begin time to the end; none when it never ends.
    std::optional<double> activeDuration() const;
    // The timed progress (0...1 within the current cycle, shaped by the timing function)
    // at `now` for an animation added at `added`; none before it starts (unless filled
    // backwards) and once it has ended.
    std::optional<double> progress(Clock::time_point added, Clock::time_point now) const;
    // When the animation ends; none when it never does.
    std::optional<Clock::time_point> endTime(Clock::time_point added) const;

    // ---- layer hooks ----
    // Called by the layer right before the animation is stored (a transition takes the
    // layer's look here).
    virtual void willBeAdded(CALayer& /*layer*/, Clock::time_point /*now*/) { }
    // Changes the presentation for `now`; `added` is when the animation was added.
    virtual void apply(LayerPresentation& presentation, Clock::time_point added, Clock::time_point now) const;
    // True once the animation has nothing more to show at `now`; the layer then removes it
    // and calls its completion.
    virtual bool isFinished(Clock::time_point added, Clock::time_point now) const;

    // Called once, on the main loop, when the animation ends (finished: it ran to its end;
    // false: it was removed or replaced first).
    std::function<void(bool finished)> completion;

protected:
    // Changes the presentation for a timed progress (see progress()).
    virtual void applyProgress(LayerPresentation& presentation, double progress) const = 0;
};

} // namespace platform
