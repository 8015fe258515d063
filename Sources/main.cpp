#include "Sources/App/AppDelegate.hpp"
#include "Sources/Common/Model/Classification/Classifier.hpp"
#include "Sources/Catalogue/Assets/ResourceCheck.hpp"
#include "Sources/Common/Model/Riddle/Riddles.hpp"
#include "platform/foundation/LaunchArguments.hpp"
#include "platform/system/DesktopNotifications.hpp"
#include "platform/system/SystemdReminderTimers.hpp"
#include "platform/system/XdgURLOpener.hpp"
#include "platform/ui/sdl/UIApplicationMain.hpp"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    const auto options = platform::launchOptions(argc, argv);
    // Started by a reminder's timer while the game is closed: show it, open no window.
    const std::string windowless = std::string(platform::SystemdReminderTimers::deliverArgument).substr(2);
    if (const auto found = options.find(windowless); found != options.end())
        return platform::DesktopNotifications::deliverWindowless(found->second);

    // A missing or broken resource ends the program here, with one message naming it,
    // rather than on the first screen or at the first answer check.
    ResourceCheck::requireResourceRoot();
    ResourceCheck::requireResourceRoot(ResourceCheck::imageFiles(Riddles::pictureNames()));
    if (auto problem = ClassifierModels::loadSharedAtStartUp()) {
        std::fprintf(stderr, "riddles: %s\n", problem->c_str());
        return EXIT_FAILURE;
    }
    platform::DesktopNotifications::install(options);
    platform::URLOpener::setShared(std::make_shared<platform::XdgURLOpener>());
    return platform::UIApplicationMain(argc, argv, std::make_shared<AppDelegate>());
}
