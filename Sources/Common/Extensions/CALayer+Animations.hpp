#pragma once

// The two layer animations of the screens. Each replaces a running animation under its
// own key instead of adding to it. Main thread.

#include "platform/ui/core/CALayer.hpp"

// "transform": the current transform, scaled by `scale` in x and y, and back, evenly
// spaced over `duration` seconds, ease-in-ease-out, once.
void addPulseAnimation(platform::CALayer& layer, platform::CGFloat scale, double duration);

// "transform.rotation": from 0 to 2π every `duration` seconds, `repeatCount` times.
void addRotationAnimation(platform::CALayer& layer, double duration, int repeatCount);
