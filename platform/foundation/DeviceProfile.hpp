#pragma once

namespace platform {

enum class UserInterfaceIdiom { phone, pad };

// What kind of device the game pretends to run on. The desktop window is shaped like a
// phone, so the idiom is phone unless the setting RIDDLES_DEVICE_IDIOM says "pad".
// The window backends extend the profile with the screen's size, scale and safe area.
struct DeviceProfile {
    UserInterfaceIdiom idiom = UserInterfaceIdiom::phone;

    // Read from the settings each time; callers that need a stable answer keep it.
    static DeviceProfile current();
};

} // namespace platform
