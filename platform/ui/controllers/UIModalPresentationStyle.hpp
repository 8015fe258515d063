#pragma once

namespace platform {

// How a presented controller covers the screen.
enum class UIModalPresentationStyle {
    // Covers the screen; when the transition ends, the presenter's view leaves the window
    // and the presenter gets its disappearance callbacks (and the reverse on dismissal).
    fullScreen,
    // Covers the screen, the presenter stays on screen below it (no callbacks for it).
    overFullScreen,
    // Covers the view of the controller that defines the presentation context (the
    // window's root when none does); the presenter stays on screen below it.
    overCurrentContext,
};

} // namespace platform
