/*
 * Connects the notification centre with the display, the timers and the running game. In the game
 * itself, install() builds the shared centre and serves requests from other processes, and
 * finish() gives its writes and timers a last chance to complete. For a reminder that comes due,
 * deliverWindowless() first asks a running game to take it and otherwise delivers it through a
 * second centre on the same files. A click there goes to a running game as "Open" or starts one
 * with launch arguments, which install() reads back.
 */
#include "platform/system/DesktopNotifications.hpp"

#include "platform/foundation/NotificationCenter.hpp"
#include "platform/foundation/StandardDirectories.hpp"
#include "platform/runloop/DispatchQueue.hpp"
#include "platform/system/DesktopNotificationCenter.hpp"
#include "platform/system/GameInstance.hpp"
#include "platform/system/LibnotifyDisplay.hpp"
#include "platform/system/NotificationPermissionAlert.hpp"
#include "platform/system/Process.hpp"
#include "platform/system/SystemdReminderTimers.hpp"
#include "platform/ui/app/UIApplication.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <glib.h>
#include <thread>

namespace platform {

namespace {

// The window backend's request to bring the game's window to the front (UIApplicationMain.hpp).
constexpr const char* raiseRequestNotification = "RiddlesWindowRaiseRequest";

// The game's timers and centre, for finish().
std::shared_ptr<SystemdReminderTimers>& installedTimers()
{
    // Empty until install() has run, which is why finish() tests both pointers before using them.
    static std::shared_ptr<SystemdReminderTimers> timers;
    return timers;
}

std::shared_ptr<DesktopNotificationCenter>& installedCenter()
{
    static std::shared_ptr<DesktopNotificationCenter> center;
    return center;
}

// What is left of the time from now until `deadline`.
std::chrono::milliseconds until(std::chrono::steady_clock::time_point deadline)
{
    // Negative once the deadline has passed: 200 ms too late gives -200, returned as 0, so a wait
    // gets a limit of zero. The steady clock keeps changes of the system time out of it.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return std::max(left, std::chrono::milliseconds(0));
}

} // namespace

void DesktopNotifications::install(const std::map<std::string, std::string>& launchOptions, GameInstance* instance)
{
    // Created before the centre, which shares these timers; finish() later waits on the same
    // object.
    installedTimers() = SystemdReminderTimers::create(Process::executablePath());
    auto center = DesktopNotificationCenter::create(DesktopNotificationCenter::Files::standard(),
        LibnotifyDisplay::connect(StandardDirectories::applicationName()), installedTimers());
    center->setPermissionPrompt(&NotificationPermissionAlert::present);
    center->setApplicationIsActive([] { return UIApplication::shared().applicationState() == UIApplicationState::active; });
    UNUserNotificationCenter::setCurrent(center);
    installedCenter() = center;
    // A click on a reminder the game showed itself also brings the window to the front.
    center->setOnClick([] { NotificationCenter::defaultCenter().post(raiseRequestNotification); });

    if (instance) {
        // The handler holds the centre weakly and so does not keep it alive. A method name other
        // than the three below is ignored.
        instance->serve([weak = std::weak_ptr(center)](const std::string& method, const std::string& identifier) {
            auto live = weak.lock();
            if (!live)
                return;
            if (method == "Deliver") {
                // The result is not needed: a request that is no longer pending changes nothing.
                live->deliver(identifier);
            } else if (method == "Open") {
                live->respond(identifier);
                NotificationCenter::defaultCenter().post(raiseRequestNotification);
            } else if (method == "Raise") {
                NotificationCenter::defaultCenter().post(raiseRequestNotification);
            }
        });
    }

    if (const auto found = launchOptions.find(openOption); found != launchOptions.end()) {
        // The option carries a token, not the bare identifier. One that cannot be turned back into
        // an identifier is passed over, and the game starts as usual.
        if (const auto identifier = SystemdReminderTimers::identifier(found->second)) {
            // After launching has finished: the client is the centre's delegate by then.
            DispatchQueue::main().async([weak = std::weak_ptr(center), id = *identifier] {
                if (auto live = weak.lock())
                    live->respond(id);
            });
        }
    }
}

// The limit covers both waits together. With 3000 ms, a centre that needs 1000 leaves 2000 for the
// timers; one that uses up everything leaves them 0.
void DesktopNotifications::finish(std::chrono::milliseconds limit)
{
    // Both workers have been at it since the last turn; they share the time.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    if (auto& center = installedCenter(); center && !center->waitUntilWritten(until(deadline)))
        std::fprintf(stderr, "riddles: the notification state was not on disk when the game ended\n");
    if (auto& timers = installedTimers(); timers && !timers->waitUntilDone(until(deadline)))
        std::fprintf(stderr, "riddles: the reminder timers were still being set up when the game ended\n");
}

// Returns 2 for a token that holds no identifier and 0 in all other cases, including a request
// that is no longer pending and a delivery that could not be saved.
int DesktopNotifications::deliverWindowless(const std::string& token, std::function<void(const std::vector<std::string>& arguments)> startGame,
    std::chrono::milliseconds answerWait)
{
    const auto identifier = SystemdReminderTimers::identifier(token);
    if (!identifier) {
        std::fprintf(stderr, "riddles: not a reminder token; nothing delivered\n");
        return 2;
    }
    // Decides who shows the reminder. When the game has it or may still answer, this process
    // stops, since showing it here as well could put it on screen twice.
    switch (GameInstance::ask("Deliver", *identifier, answerWait)) {
    case GameInstance::Handover::taken:
        return 0;
    case GameInstance::Handover::waiting:
        std::fprintf(stderr, "riddles: the running game has not answered yet; the reminder is left for it to show\n");
        return 0;
    case GameInstance::Handover::notTaken:
        break;
    }

    auto display = LibnotifyDisplay::connect(StandardDirectories::applicationName());
    // Gets no timers and no activity check, so deliver() goes straight to the display and does not
    // offer the notification to the delegate.
    auto center = DesktopNotificationCenter::create(DesktopNotificationCenter::Files::standard(), display);
    bool clicked = false;
    class Receiver final : public UNUserNotificationCenterDelegate {
    public:
        explicit Receiver(bool& clicked) : clicked_(clicked) { }
        void willPresent(const UNNotification&, std::function<void(UNNotificationPresentationOptions)>) override { }
        // The display's click callback reaches this through the centre's respond(); it sets the
        // local flag that ends the wait below.
        void didReceive(const UNNotificationResponse&, std::function<void()>) override { clicked_ = true; }
        void openSettingsFor(const std::optional<UNNotification>&) override { }

    private:
        bool& clicked_;
    };
    // Has to be held here, because the centre keeps its delegate by a weak pointer.
    auto receiver = std::make_shared<Receiver>(clicked);
    center->setDelegate(receiver);
    const bool delivered = center->deliver(*identifier);
    // On disk before anything waits: the game reads it when it starts.
    if (delivered && !center->waitUntilWritten(std::chrono::seconds(5)))
        std::fprintf(stderr, "riddles: the delivered reminder could not be kept\n");
    // Nothing was shown in either case, so there is no click to wait for. A missing display does
    // not undo the delivery, which stays recorded.
    if (!delivered || !display)
        return 0;

    // Waits for the player, at most a day (a notification server keeps it until then); the
    // timeout wakes the wait now and then to look at the clock.
    const guint tick = g_timeout_add_seconds(60, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::hours(24);
    while (!clicked && display->openCount() > 0 && std::chrono::steady_clock::now() < deadline) {
        g_main_context_iteration(nullptr, TRUE);
        // The game removes every delivered notification when it goes to the background:
        // this one goes with them.
        const auto delivered = center->deliveredNotifications();
        // The list is current because state() reads the file again once another process has
        // replaced it and nothing here is unwritten. With the 60-second tick, a removal by the
        // game is noticed after about a minute at the latest, even if no event comes.
        if (std::none_of(delivered.begin(), delivered.end(), [&](const auto& notification) { return notification.request.identifier == *identifier; }))
            display->closeAll();
    }
    g_source_remove(tick);
    // The notification was closed, withdrawn or left alone for the whole day, so no game is
    // opened.
    if (!clicked)
        return 0;
    // Asked anew, since up to a day has passed since the first question and a game may have
    // started or ended in between.
    switch (GameInstance::ask("Open", *identifier, answerWait)) {
    case GameInstance::Handover::taken:
        break;
    // A game is there and may still act on the request, so no second one is started.
    case GameInstance::Handover::waiting:
        std::fprintf(stderr, "riddles: the running game has not answered yet; the reminder's level is left for it to open\n");
        break;
    case GameInstance::Handover::notTaken: {
        // The token is passed on unchanged: install() in the new process turns it into the
        // identifier again and calls respond() with it.
        const std::vector<std::string> arguments { Process::executablePath(), std::string("--") + openOption, token };
        // The caller may supply its own way to start the game; an empty function means the start
        // through the timers' class.
        if (startGame)
            startGame(arguments);
        else
            SystemdReminderTimers::startInOwnService(arguments);
        break;
    }
    }
    return 0;
}

} // namespace platform
