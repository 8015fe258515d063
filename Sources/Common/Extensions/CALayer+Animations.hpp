#pragma once

// The layer animations of the screens. Each replaces a running animation under its
// own key instead of adding to it. Main thread.

#include "platform/ui/core/CALayer.hpp"

// "transform": the current transform, scaled by `scale` in x and y, and back, evenly
// spaced over `duration` seconds, ease-in-ease-out, once.
void addPulseAnimation(platform::CALayer& layer, platform::CGFloat scale, double duration);

// "transform": a double beat that draws the eye. The current transform, scaled by
// `scale` in x and y, and back, twice within the first 60 % of each `duration`-second
// cycle, then at rest; linear between the beats; `repeatCount` cycles (INT_MAX: endless).
// Adding it again restarts the beat rather than stacking a second one.
void addDoublePulseAnimation(platform::CALayer& layer, int repeatCount, double duration, platform::CGFloat scale);

// "transform.rotation": from 0 to 2π every `duration` seconds, `repeatCount` times.
void addRotationAnimation(platform::CALayer& layer, double duration, int repeatCount);
