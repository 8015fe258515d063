#pragma once

#include "platform/ui/app/UIApplicationDelegate.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

// The program's entry into the application: makes `delegate` the shared application's
// delegate, opens the SDL window (titled with the main bundle's display name, else its
// name, else the executable's; its icon the SVG file that the bundle's "CFBundleIconFile"
// names inside the resources), finishes launching with the arguments as launch options
// (launchOptions: "--name value" pairs; the delegate builds its window and
// makes it key), makes the application active, shows the window with that first screen
// drawn in it and runs the main loop until the window is closed (the application then
// terminates). Returns the process's exit status: 0 when the window was closed, and also
// 0, after saying so on standard error, when the process has no display to open a window
// on (a build machine, a test run); 1 when a display is there but no window could be
// opened on it. Main thread.
//
// `beforeWindow`, when given, runs once the display is connected (or found missing) and
// before the window opens, so that checks on other threads can finish while the display is
// connected: a problem it gives is said on standard error as "<program>: <problem>" and
// ends the program with status 1, before any window and before the missing display is named.
int UIApplicationMain(int argc, char** argv, std::shared_ptr<UIApplicationDelegate> delegate,
    const std::function<std::optional<std::string>()>& beforeWindow = {});

// Posted to the default notification centre to bring the game's window to the front
// (a click on one of its notifications); the window backend raises its window.
inline constexpr const char* raiseRequestNotification = "RiddlesWindowRaiseRequest";
// Posted to the default notification centre to close the window as its close button does
// (the application then terminates and UIApplicationMain returns).
inline constexpr const char* closeRequestNotification = "RiddlesWindowCloseRequest";
// Posted once by the window backend, on the main thread, when its first frame has been
// handed to the display: work that the first screen does not need can start then.
inline constexpr const char* firstFramePresentedNotification = "RiddlesWindowFirstFramePresented";

} // namespace platform
