/*
 * Checks that the device profile in force decides the main screen's size, scale and safe area, and
 * that new windows take theirs from it. The first test clears any installed profile to read the
 * defaults; the second installs one through a HeadlessScreen for the length of a block.
 */
#include "platform/foundation/DeviceProfile.hpp"

#include "platform/ui/app/HeadlessScreen.hpp"
#include "platform/ui/app/UIScreen.hpp"
#include "platform/ui/core/UIWindow.hpp"
#include "tests/support/TemporaryDirectory.hpp"
#include "tests/support/VirtualMainLoop.hpp"

#include <gtest/gtest.h>

using namespace platform;

TEST(DeviceProfile, DefaultsToAPhoneShapedDesktopScreen)
{
    DeviceProfile::setCurrent(std::nullopt);
    const DeviceProfile profile = DeviceProfile::current();
    EXPECT_EQ(profile.idiom, UserInterfaceIdiom::phone);
    EXPECT_EQ(profile.screenWidth, 390);
    EXPECT_EQ(profile.screenHeight, 844);
    EXPECT_EQ(profile.scale, 2);
    EXPECT_EQ(profile.safeAreaInsets, DeviceProfile::Insets {});
    EXPECT_EQ(UIScreen::main().bounds(), CGRect::fromXYWH(0, 0, 390, 844));
    EXPECT_EQ(UIScreen::main().safeAreaInsets(), UIEdgeInsets::zero());

    // With no profile installed, current() takes the variable into account on a later call too:
    // the call above already returned a phone.
    ScopedEnvironmentVariable pad("RIDDLES_DEVICE_IDIOM", "pad");
    EXPECT_EQ(DeviceProfile::current().idiom, UserInterfaceIdiom::pad);
}

TEST(DeviceProfile, AnInstalledProfileReachesTheScreenAndNewWindows)
{
    VirtualMainLoop loop;
    DeviceProfile notched;
    notched.screenWidth = 375;
    notched.screenHeight = 812;
    notched.scale = 3;
    notched.safeAreaInsets = { 44, 0, 34, 0 };
    {
        HeadlessScreen screen(notched);
        EXPECT_EQ(DeviceProfile::current(), notched);
        EXPECT_EQ(UIScreen::main().bounds(), CGRect::fromXYWH(0, 0, 375, 812));
        EXPECT_EQ(UIScreen::main().scale(), 3);
        auto window = screen.makeKeyWindow();
        EXPECT_EQ(window->bounds(), UIScreen::main().bounds());
        EXPECT_EQ(window->windowSafeAreaInsets(), (UIEdgeInsets { 44, 0, 34, 0 }));
        auto content = UIView::create(CGRect::fromXYWH(0, 0, 375, 812));
        window->addSubview(content);
        // The view fills the window, so the insets reach it in full.
        EXPECT_EQ(content->safeAreaInsets(), (UIEdgeInsets { 44, 0, 34, 0 }));
        auto image = screen.render();
        ASSERT_TRUE(image);
        // The image is measured in pixels and the bounds in points: 375 × 3 = 1125 and 812 × 3 =
        // 2436.
        EXPECT_EQ(image->width(), 1125);
        EXPECT_EQ(image->height(), 2436);
    }
    // The screen puts the profile it found back.
    EXPECT_EQ(DeviceProfile::current(), DeviceProfile {});
}
