/*
 * Turns the numbers of the current device profile into geometry types, and fetches the profile for
 * each answer because the shared screen object stores nothing.
 */
#include "platform/ui/app/UIScreen.hpp"

#include "platform/foundation/DeviceProfile.hpp"

namespace platform {

const UIScreen& UIScreen::main()
{
    static const UIScreen screen;
    return screen;
}

CGRect UIScreen::bounds() const
{
    const DeviceProfile profile = DeviceProfile::current();
    return CGRect::fromXYWH(0, 0, profile.screenWidth, profile.screenHeight);
}

CGFloat UIScreen::scale() const { return DeviceProfile::current().scale; }

UIEdgeInsets UIScreen::safeAreaInsets() const
{
    const auto insets = DeviceProfile::current().safeAreaInsets;
    // Passed by position, in the order top, left, bottom, right.
    return { insets.top, insets.left, insets.bottom, insets.right };
}

} // namespace platform
