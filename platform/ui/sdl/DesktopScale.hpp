#pragma once

// The desktop's scale: how many pixels the desktop gives each of a program's points, read
// the way GTK and Qt programs on X11 read it. GDK_SCALE, when set, is a whole number and
// fixes the scale; otherwise the Xft.dpi resource of the X server, divided by 96 (the
// desktop at 100 %), gives it; otherwise it is 1. A scale below 1 counts as 1: the window
// never opens smaller than the phone's points.
//
// A setting that cannot be a desktop's scale (not a number, zero, negative, above 4×) is
// not guessed at: the scale is 1 and `problem` says in one line what was ignored.
//
// Any thread; read() opens a short connection of its own to the X server named by DISPLAY.

#include <optional>
#include <string>

namespace platform {

struct DesktopScale {
    // Pixels per point, at least 1.
    double scale = 1;
    // The setting that was ignored, and why, when one was.
    std::optional<std::string> problem;

    // The largest scale a setting may ask for (four pixels a point, an Xft.dpi of 384).
    static constexpr double largest = 4;

    // From the settings' texts: GDK_SCALE's value and the Xft.dpi resource's, each none
    // when not set (an empty GDK_SCALE counts as not set).
    static DesktopScale fromSettings(const std::optional<std::string>& gdkScale, const std::optional<std::string>& xftDpi);
    // From the process's environment and, without GDK_SCALE, the X server's resources (none
    // when there is no X server).
    static DesktopScale read();
    // The Xft.dpi resource in the X server's resources (the RESOURCE_MANAGER property of
    // its first screen's root window), as the server holds it now.
    static std::optional<std::string> xftDpiResource();
};

} // namespace platform
