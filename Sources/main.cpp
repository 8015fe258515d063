#include "Sources/App/AppDelegate.hpp"
#include "Sources/Common/Model/Classification/Classifier.hpp"
#include "Sources/Catalogue/Assets/ResourceCheck.hpp"
#include "Sources/Common/Model/Riddle/Riddles.hpp"
#include "platform/foundation/LaunchArguments.hpp"
#include "platform/system/DesktopNotifications.hpp"
#include "platform/system/SystemdReminderTimers.hpp"
#include "platform/ui/sdl/UIApplicationMain.hpp"

#include <cstdio>
#include <cstdlib>
#include <future>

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
    // The pictures are decoded while the models load; a broken picture is still named
    // before a broken model.
    auto pictures = std::async(std::launch::async,
        [files = ResourceCheck::imageFiles(Riddles::pictureNames())] { return ResourceCheck::mainBundleProblem(files); });
    const auto modelProblem = ClassifierModels::loadSharedAtStartUp();
    for (const auto& problem : { pictures.get(), modelProblem }) {
        if (problem) {
            std::fprintf(stderr, "riddles: %s\n", problem->c_str());
            return EXIT_FAILURE;
        }
    }
    platform::DesktopNotifications::install(options);
    const int status = platform::UIApplicationMain(argc, argv, std::make_shared<AppDelegate>());
    platform::DesktopNotifications::finish();
    return status;
}
