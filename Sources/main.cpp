#include "Sources/App/AppDelegate.hpp"
#include "Sources/Common/Model/Classification/Classifier.hpp"
#include "Sources/Catalogue/Assets/ResourceCheck.hpp"
#include "Sources/Common/Model/Riddle/Riddles.hpp"
#include "platform/foundation/Bundle.hpp"
#include "platform/foundation/LaunchArguments.hpp"
#include "platform/foundation/NotificationCenter.hpp"
#include "platform/foundation/Printable.hpp"
#include "platform/system/DesktopNotifications.hpp"
#include "platform/system/GameInstance.hpp"
#include "platform/system/SystemdReminderTimers.hpp"
#include "platform/system/XdgURLOpener.hpp"
#include "platform/ui/sdl/UIApplicationMain.hpp"

#include <cstdio>
#include <cstdlib>
#include <future>

namespace {

constexpr const char* usage = "usage: riddles [--open-notification TOKEN | --deliver-reminder TOKEN]\n";

} // namespace

int main(int argc, char** argv)
{
    // The game takes no arguments of its own; the two options are how its reminders start it.
    const std::string openArgument = std::string("--") + platform::DesktopNotifications::openOption;
    if (const auto unexpected = platform::unexpectedArgument(argc, argv,
            { platform::SystemdReminderTimers::deliverArgument, openArgument })) {
        const bool asked = *unexpected == "--help" || *unexpected == "-h";
        std::fputs(usage, asked ? stdout : stderr);
        return asked ? EXIT_SUCCESS : 2;
    }
    const auto options = platform::launchOptions(argc, argv);
    // Started by a reminder's timer while the game is closed: show it, open no window.
    const std::string windowless = std::string(platform::SystemdReminderTimers::deliverArgument).substr(2);
    if (const auto found = options.find(windowless); found != options.end())
        return platform::DesktopNotifications::deliverWindowless(found->second);

    // One game at a time, decided first: the start that holds the game's name on the session
    // bus is the game. A game that runs already comes to the front, answering the reminder
    // click this start was for, and this start ends; one that does not answer in time (hung,
    // or still quitting) is said, and this start ends too rather than open the same files
    // in a second window. Without a session bus nothing can tell, and the game starts.
    const auto open = options.find(platform::DesktopNotifications::openOption);
    const auto identifier = open != options.end() ? platform::SystemdReminderTimers::identifier(open->second) : std::nullopt;
    auto claimed = identifier ? platform::GameInstance::claim("Open", *identifier) : platform::GameInstance::claim("Raise");
    if (claimed.claim == platform::GameInstance::Claim::answered)
        return EXIT_SUCCESS;
    if (claimed.claim == platform::GameInstance::Claim::unanswered) {
        std::fprintf(stderr, "riddles: a game that is already running did not answer within %lld s; this start ends "
                             "without opening a second window\n",
            static_cast<long long>(std::chrono::duration_cast<std::chrono::seconds>(platform::GameInstance::answerWait).count()));
        return EXIT_FAILURE;
    }

    // A missing or broken resource ends the program here, with one message naming it,
    // rather than on the first screen or at the first answer check.
    ResourceCheck::requireResourceRoot();
    // The pictures and the model files are checked on threads while the display is
    // connected; a broken picture is still named before the font and a broken model, and
    // each before any window.
    auto pictureNames = Riddles::pictureNames();
    for (auto& name : ResourceCheck::interfaceImageNames())
        pictureNames.push_back(std::move(name));
    auto pictures = std::async(std::launch::async,
        [files = ResourceCheck::imageFiles(pictureNames)] { return ResourceCheck::mainBundleProblem(files); });
    auto models = std::async(std::launch::async, [] { return ClassifierModels::checkAtStartUp(); });
    // A sound that is missing or broken is said, and the game plays on without it.
    auto sounds = std::async(std::launch::async,
        [] { return ResourceCheck::soundProblem(platform::Bundle::main().resourcePath()); });
    // Past the checks, the reminders and the link opener are installed for the screens.
    const auto checkedAndInstalled = [&]() -> std::optional<std::string> {
        // The handwriting font, which every screen's labels need, on this thread like all
        // text, while the pictures are parsed.
        auto font = ResourceCheck::fontProblem();
        auto picture = pictures.get();
        auto model = models.get();
        auto sound = sounds.get();
        if (picture || font || model)
            return picture ? picture : (font ? font : model);
        if (sound)
            std::fprintf(stderr, "riddles: %s\n", platform::printable(*sound).c_str());
        platform::DesktopNotifications::install(options, claimed.instance.get());
        platform::URLOpener::setShared(std::make_shared<platform::XdgURLOpener>());
        return std::nullopt;
    };
    // The networks load on a worker once the first frame is on screen: the first screen
    // (consent or the gallery) needs none, and a level opened sooner waits for them. One that
    // passed the check above but cannot be loaded after all still ends the game with its
    // message, as the check would have.
    bool modelFailed = false;
    auto loadModels = platform::NotificationCenter::defaultCenter().addObserver(
        platform::firstFramePresentedNotification, nullptr, [&modelFailed](const platform::Notification&) {
            ClassifierModels::loadSharedInBackground([&modelFailed](const std::string& problem) {
                std::fprintf(stderr, "riddles: %s\n", platform::printable(problem).c_str());
                modelFailed = true;
                platform::NotificationCenter::defaultCenter().post(platform::closeRequestNotification);
            });
        });
    const int status = platform::UIApplicationMain(argc, argv, std::make_shared<AppDelegate>(), checkedAndInstalled);
    ClassifierModels::finishBackgroundLoad();
    platform::DesktopNotifications::finish();
    return modelFailed ? EXIT_FAILURE : status;
}
