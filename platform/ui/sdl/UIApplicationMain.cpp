#include "platform/ui/sdl/UIApplicationMain.hpp"

#include "platform/foundation/Bundle.hpp"
#include "platform/foundation/LaunchArguments.hpp"
#include "platform/foundation/NotificationCenter.hpp"
#include "platform/foundation/Printable.hpp"
#include "platform/foundation/ProcessEnvironment.hpp"
#include "platform/runloop/RunLoop.hpp"
#include "platform/ui/app/UIApplication.hpp"
#include "platform/ui/sdl/SDLWindow.hpp"

#include <cstdio>
#include <filesystem>
#include <string>

namespace platform {

namespace {

// A text of the bundle's information, when there is a non-empty one.
std::optional<std::string> information(const Bundle& bundle, const char* key)
{
    const auto value = bundle.object(key);
    if (!value || !value->is_string() || value->get<std::string>().empty())
        return std::nullopt;
    return value->get<std::string>();
}

} // namespace

int UIApplicationMain(int argc, char** argv, std::shared_ptr<UIApplicationDelegate> delegate,
    const std::function<std::optional<std::string>()>& beforeWindow)
{
    const std::string program = argc > 0 && argv[0] ? std::filesystem::path(argv[0]).filename().string() : "riddles";
    RunLoop::main().bindToCurrentThread();
    UIApplication& application = UIApplication::shared();
    application.setDelegate(std::move(delegate));

    const bool hasDisplay = ProcessEnvironment::value("DISPLAY").value_or("") != ""
        || ProcessEnvironment::value("WAYLAND_DISPLAY").value_or("") != "";
    std::string error;
    // Connecting to the display is a good part of the start; whatever the caller checks
    // meanwhile is answered before a window could show. Without a display nothing is tried
    // first (SDL would say so in its own words before the caller's problem).
    const bool connected = hasDisplay && SDLWindow::connectDisplay(error);
    if (beforeWindow) {
        if (const auto problem = beforeWindow()) {
            std::fprintf(stderr, "%s: %s\n", printable(program).c_str(), printable(*problem).c_str());
            return 1;
        }
    }
    // The desktop shows the application's name (title bar, task switcher, dock), not the
    // executable's.
    const Bundle& bundle = Bundle::main();
    const std::string title = information(bundle, "CFBundleDisplayName")
                                  .value_or(information(bundle, "CFBundleName").value_or(program));
    auto window = connected || !hasDisplay ? SDLWindow::open(title, error) : nullptr;
    if (!window) {
        std::fprintf(stderr, "%s: cannot open a window: %s\n", printable(program).c_str(),
            hasDisplay ? printable(error).c_str() : "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)");
        return hasDisplay ? 1 : 0;
    }
    if (const auto iconFile = information(bundle, "CFBundleIconFile")) {
        const auto path = bundle.path(*iconFile);
        if (!path || !window->setIcon(*path))
            std::fprintf(stderr, "%s: the window's icon %s cannot be drawn\n", printable(program).c_str(),
                printable(*iconFile).c_str());
    }
    // A click on one of the game's notifications brings its window to the front.
    auto raising = NotificationCenter::defaultCenter().addObserver(
        raiseRequestNotification, nullptr, [&window](const Notification&) { window->raise(); });
    auto closing = NotificationCenter::defaultCenter().addObserver(
        closeRequestNotification, nullptr, [&window](const Notification&) { window->close(); });
    application.finishLaunching(launchOptions(argc, argv));
    application.becomeActive();
    window->show();
    window->run();
    return 0;
}

} // namespace platform
