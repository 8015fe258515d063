#include "platform/ui/sdl/UIApplicationMain.hpp"

#include "platform/foundation/LaunchArguments.hpp"
#include "platform/foundation/NotificationCenter.hpp"
#include "platform/foundation/ProcessEnvironment.hpp"
#include "platform/runloop/RunLoop.hpp"
#include "platform/ui/app/UIApplication.hpp"
#include "platform/ui/sdl/SDLWindow.hpp"

#include <cstdio>
#include <filesystem>
#include <string>

namespace platform {

int UIApplicationMain(int argc, char** argv, std::shared_ptr<UIApplicationDelegate> delegate)
{
    const std::string program = argc > 0 && argv[0] ? std::filesystem::path(argv[0]).filename().string() : "riddles";
    RunLoop::main().bindToCurrentThread();
    UIApplication& application = UIApplication::shared();
    application.setDelegate(std::move(delegate));

    const bool hasDisplay = ProcessEnvironment::value("DISPLAY").value_or("") != ""
        || ProcessEnvironment::value("WAYLAND_DISPLAY").value_or("") != "";
    std::string error;
    auto window = SDLWindow::open(program, error);
    if (!window) {
        std::fprintf(stderr, "%s: cannot open a window: %s\n", program.c_str(),
            hasDisplay ? error.c_str() : "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)");
        return hasDisplay ? 1 : 0;
    }
    // A click on one of the game's notifications brings its window to the front.
    auto raising = NotificationCenter::defaultCenter().addObserver(
        raiseRequestNotification, nullptr, [&window](const Notification&) { window->raise(); });
    auto closing = NotificationCenter::defaultCenter().addObserver(
        closeRequestNotification, nullptr, [&window](const Notification&) { window->close(); });
    application.finishLaunching(launchOptions(argc, argv));
    application.becomeActive();
    window->run();
    return 0;
}

} // namespace platform
