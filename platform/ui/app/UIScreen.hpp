#pragma once

#include "platform/graphics/CGRect.hpp"
#include "platform/graphics/UIEdgeInsets.hpp"

namespace platform {

// The screen the game is shown on, as the device profile describes it: bounds in points
// (origin zero, portrait) and pixels per point. Reads the current profile on every call,
// so it follows what a backend or a test installs. Main thread.
class UIScreen {
public:
    static const UIScreen& main();

    CGRect bounds() const;
    CGFloat scale() const;
    // The edges the system keeps for itself (zero on the desktop).
    UIEdgeInsets safeAreaInsets() const;

private:
    UIScreen() = default;
};

} // namespace platform
