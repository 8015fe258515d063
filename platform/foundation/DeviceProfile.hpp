#pragma once

#include <optional>

namespace platform {

enum class UserInterfaceIdiom { phone, pad };

// What kind of device the game pretends to run on: the idiom and the screen it lays out
// for. The desktop window is shaped like a phone: 390 × 844 points, no safe-area insets
// (nothing covers the window's edges). The idiom is phone unless the setting
// RIDDLES_DEVICE_IDIOM says "pad".
//
// The window backends install the profile they show (the SDL window its scale, the
// headless test screen whatever a test asks for, safe-area insets included); until one
// does, current() answers the defaults above. Main thread.
struct DeviceProfile {
    // Distances kept free inside the screen's edges, in points.
    struct Insets {
        double top = 0;
        double left = 0;
        double bottom = 0;
        double right = 0;
        friend constexpr bool operator==(const Insets&, const Insets&) = default;
    };

    UserInterfaceIdiom idiom = UserInterfaceIdiom::phone;
    // The screen's size in points, portrait.
    double screenWidth = 390;
    double screenHeight = 844;
    // Pixels per point.
    double scale = 2;
    Insets safeAreaInsets;

    friend constexpr bool operator==(const DeviceProfile&, const DeviceProfile&) = default;

    // The installed profile, or the defaults with the idiom read from the settings.
    static DeviceProfile current();
    // Installs a profile (none: back to the defaults). Returns the one it replaced, to be
    // put back later.
    static std::optional<DeviceProfile> setCurrent(std::optional<DeviceProfile> profile);
};

} // namespace platform
