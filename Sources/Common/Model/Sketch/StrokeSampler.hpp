#pragma once

#include "platform/foundation/Date.hpp"
#include "platform/graphics/CGPoint.hpp"

#include <optional>
#include <vector>

// The sampling rule of one stroke, apart from the touches that drive it: keeps a position
// only when it lies at least 2.5 points from the last kept one, which bounds a stroke's
// points by its length whatever the rate of touch events, and measures the finger's speed
// between successive touch events for the loudness of the drawing sound. Positions are in
// the drawing view's coordinates. Main thread only.
class StrokeSampler {
public:
    // The time and position of the last touch event.
    struct Stamp {
        platform::Date date;
        platform::CGPoint point;

        friend bool operator==(const Stamp&, const Stamp&) = default;
    };

    // What one movement did.
    struct Movement {
        bool keptPoint = false;     // the position was appended to the samples
        std::optional<float> volume; // the new loudness; none leaves it as it was
    };

    static constexpr platform::CGFloat minimumDistance = 2.5;

    // --- creation
    explicit StrokeSampler(platform::Date now = {});

    // --- events
    // A touch begins a stroke at the position. A position that is not finite (no touch gives
    // one, but a caller can) begins none: the samples stay empty.
    void begin(platform::CGPoint point, platform::Date now);
    // The finger moved; none when no stroke has begun (nothing changes then). Whether or not
    // the position is kept, the loudness follows the speed since the last event and the
    // stamp is renewed; a position that is not finite is neither kept nor measured and
    // changes nothing.
    std::optional<Movement> move(platform::CGPoint point, platform::Date now);
    // The stroke ended (lifted, cancelled or failed): the samples are dropped.
    void end();

    // --- reading
    const std::vector<platform::CGPoint>& samples() const { return samples_; }
    const Stamp& stamp() const { return stamp_; }

    // The loudness for a finger that moved `distance` points in `seconds`: silent up to 30
    // points per second, full from 1830 on. None when no time passed (two events with one
    // time stamp, or a clock that went back): the speed is then unknown, not infinite.
    static std::optional<float> volume(platform::CGFloat distance, double seconds);

private:
    std::vector<platform::CGPoint> samples_;
    Stamp stamp_;
};
