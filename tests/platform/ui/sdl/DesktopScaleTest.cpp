/*
 * Two tables of cases pin down the arithmetic that decides how large the window opens, with no
 * display needed. The first turns the two desktop settings, passed in as strings, into a scale and
 * an optional problem message. The second multiplies the phone's points by such a scale and
 * shrinks the result to the usable screen area.
 */
#include "platform/ui/sdl/DesktopScale.hpp"
#include "platform/ui/sdl/SDLWindow.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using platform::DesktopScale;
using platform::SDLWindow;

TEST(DesktopScale, ReadFromGdkScaleThenXftDpiThenOneAndAnUnusableSettingIsSaidInOneLine)
{
    // Differs from an empty string: an empty Xft.dpi is reported as a problem, while an empty
    // GDK_SCALE is passed over silently.
    const std::optional<std::string> unset;
    struct Case {
        const char* what;
        std::optional<std::string> gdkScale, xftDpi;
        double scale;
        const char* named; // what the one line names, or null when nothing is said
    };
    // A usable density is divided by 96, never going below 1: 144 gives 1.5, and 72 gives 1 rather
    // than 0.75. A bad GDK_SCALE gives 1 without falling back to Xft.dpi, so "two" beside 192
    // expects 1, not 2.
    const Case cases[] = {
        { "nothing set", unset, unset, 1, nullptr },
        { "a desktop at 100 %", unset, "96", 1, nullptr },
        { "a desktop at 200 %", unset, "192", 2, nullptr },
        { "150 % is not rounded", unset, "144", 1.5, nullptr },
        { "a density with a fraction, blanks around", unset, " 120.0 ", 1.25, nullptr },
        { "a density below 96 keeps the window at its points", unset, "72", 1, nullptr },
        { "GDK_SCALE wins over Xft.dpi", "3", "96", 3, nullptr },
        { "an empty GDK_SCALE counts as not set", "", "192", 2, nullptr },
        { "GDK_SCALE of 1 fixes the scale at 1", "1", "192", 1, nullptr },
        { "Xft.dpi not a number", unset, "high", 1, "Xft.dpi \"high\"" },
        { "Xft.dpi with trailing junk", unset, "192dpi", 1, "Xft.dpi \"192dpi\"" },
        { "Xft.dpi of zero", unset, "0", 1, "Xft.dpi \"0\"" },
        { "Xft.dpi negative", unset, "-192", 1, "Xft.dpi \"-192\"" },
        { "Xft.dpi past any screen", unset, "96000", 1, "Xft.dpi \"96000\"" },
        { "Xft.dpi not finite", unset, "nan", 1, "Xft.dpi \"nan\"" },
        { "Xft.dpi empty", unset, "", 1, "Xft.dpi \"\"" },
        { "GDK_SCALE absurd", "1000", unset, 1, "GDK_SCALE \"1000\"" },
        { "GDK_SCALE of zero", "0", unset, 1, "GDK_SCALE \"0\"" },
        { "GDK_SCALE negative", "-2", unset, 1, "GDK_SCALE \"-2\"" },
        { "GDK_SCALE not whole", "1.5", unset, 1, "GDK_SCALE \"1.5\"" },
        { "GDK_SCALE a word, Xft.dpi not consulted", "two", "192", 1, "GDK_SCALE \"two\"" },
        { "GDK_SCALE out of range of an integer", "99999999999999999999", unset, 1, "GDK_SCALE" },
    };
    for (const Case& c : cases) {
        const DesktopScale read = DesktopScale::fromSettings(c.gdkScale, c.xftDpi);
        // Exact comparison works because 1.25 and 1.5 have exact binary values.
        EXPECT_EQ(read.scale, c.scale) << c.what;
        if (!c.named) {
            EXPECT_FALSE(read.problem) << c.what << ": " << read.problem.value_or("");
            // The checks below dereference the message, which is absent here.
            continue;
        }
        ASSERT_TRUE(read.problem) << c.what;
        EXPECT_NE(read.problem->find(c.named), std::string::npos) << c.what << ": " << *read.problem;
        EXPECT_EQ(read.problem->find('\n'), std::string::npos) << c.what << ": more than one line";
    }
}

TEST(SDLWindowOpening, TheProfilesPointsTimesTheScaleShrunkToTheUsableArea)
{
    struct Case {
        const char* what;
        double scale;
        int usableWidth, usableHeight; // window units; zero: not known
        int width, height;
    };
    // The cap is 95 % of the usable height: of 1000 it is 950, less than the 1688 wanted at 2×, so
    // the width becomes 390 × 950 / 844 = 438.98, rounded to 439.
    const Case cases[] = {
        { "1× on a large display", 1, 3840, 2100, 390, 844 },
        { "2× on a large display", 2, 3840, 2100, 780, 1688 },
        { "1.5× on a large display", 1.5, 3840, 2100, 585, 1266 },
        { "2× capped to 95 % of the usable height, keeping the shape", 2, 3840, 1000, 439, 950 },
        { "1× shrunk on a small display", 1, 1280, 700, 307, 665 },
        { "usable area unknown: the full scale", 2, 0, 0, 780, 1688 },
    };
    for (const Case& c : cases) {
        const auto size = SDLWindow::openingSize(390, 844, c.scale, c.usableWidth, c.usableHeight);
        EXPECT_EQ(size.width, c.width) << c.what;
        EXPECT_EQ(size.height, c.height) << c.what;
    }
}
