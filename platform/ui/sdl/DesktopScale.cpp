/*
 * Works out the window's scale from two desktop settings, of which GDK_SCALE takes precedence.
 * read() fetches the texts, asking the X server only when that variable is unset or empty, and
 * fromSettings() checks and converts them. A bad value gives scale 1 with a message, while a
 * missing one gives 1 silently.
 */
#include "platform/ui/sdl/DesktopScale.hpp"

#include "platform/foundation/Printable.hpp"
#include "platform/foundation/ProcessEnvironment.hpp"

#include <X11/Xlib.h>
#include <X11/Xresource.h>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace platform {

namespace {

// Texts from settings files and the environment may carry blanks around the value.
std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The whole text as a finite number, or none.
std::optional<double> number(const std::string& text)
{
    const std::string value = trimmed(text);
    if (value.empty())
        return std::nullopt;
    char* end = nullptr;
    // strtod sets errno on a range error but never clears it, so an older error would otherwise be
    // taken for its own.
    errno = 0;
    const double parsed = std::strtod(value.c_str(), &end);
    // The end check refuses trailing text such as "2x"; isfinite refuses "inf" and "nan", which
    // strtod accepts.
    if (errno != 0 || end != value.c_str() + value.size() || !std::isfinite(parsed))
        return std::nullopt;
    return parsed;
}

} // namespace

DesktopScale DesktopScale::fromSettings(const std::optional<std::string>& gdkScale, const std::optional<std::string>& xftDpi)
{
    if (gdkScale && !gdkScale->empty()) {
        const auto value = number(*gdkScale);
        // "2" passes, but "1.5" differs from its floor and is refused. A refused GDK_SCALE does
        // not fall back to Xft.dpi.
        if (value && *value >= 1 && *value <= largest && *value == std::floor(*value))
            return { *value, std::nullopt };
        return { 1, "GDK_SCALE \"" + printable(*gdkScale, 40) + "\" is not a whole number from 1 to 4; the window opens at scale 1" };
    }
    if (xftDpi) {
        const auto dpi = number(*xftDpi);
        // 144 gives 1.5, and 72 would give 0.75 but is raised to 1; the upper bound is 96 * 4 =
        // 384.
        if (dpi && *dpi > 0 && *dpi <= 96 * largest)
            return { std::max(1.0, *dpi / 96), std::nullopt };
        return { 1, "the X resource Xft.dpi \"" + printable(*xftDpi, 40) + "\" is not a density up to 384 dots per inch; the window opens at scale 1" };
    }
    return {};
}

DesktopScale DesktopScale::read()
{
    const auto gdkScale = ProcessEnvironment::value("GDK_SCALE");
    if (gdkScale && !gdkScale->empty())
        return fromSettings(gdkScale, std::nullopt);
    return fromSettings(std::nullopt, xftDpiResource());
}

std::optional<std::string> DesktopScale::xftDpiResource()
{
    // A connection of its own: the string Xlib keeps from its connection's start would miss
    // a change made since (the desktop's settings daemon merges its resources at login).
    Display* display = XOpenDisplay(nullptr);
    // Having no X server is not a problem to report: fromSettings then returns the defaults.
    if (!display)
        return std::nullopt;
    std::optional<std::string> dpi;
    // Xlib owns this string and frees it with the connection, so it is not freed here.
    if (const char* resources = XResourceManagerString(display)) {
        XrmInitialize();
        if (XrmDatabase database = XrmGetStringDatabase(resources)) {
            char* type = nullptr;
            XrmValue value {};
            if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr)
                dpi = std::string(value.addr);
            XrmDestroyDatabase(database);
        }
    }
    XCloseDisplay(display);
    return dpi;
}

} // namespace platform
