#pragma once

// Puts the desktop's notification centre together for the game and for its windowless
// reminder mode.
//
// In the game: the centre with the libnotify display, the user-systemd timers that start
// the windowless mode, the platform's permission alert and the application's activity;
// the game serves the name it claimed on the session bus (GameInstance), so a reminder
// that comes due while it runs is delivered by the game itself (offered while active,
// shown otherwise), and a click on a reminder shown by the windowless mode is answered by
// it. Started with the launch option
// "open-notification <token>" (a click while the game was closed), it answers that click
// once launching has finished. A missing session bus, notification server or user
// systemd costs one stderr line each and only that part.
//
// The windowless mode ("--deliver-reminder <token>"): hands the reminder to a running game,
// or shows it itself and waits for the player; a click starts the game with the
// "open-notification" option. A game that holds its name but has not answered yet (still
// starting, or busy) keeps the call and shows the reminder, or answers the click, once
// its loop turns: the windowless mode then leaves it to that game, so that the reminder
// reaches the player once. Main thread.

#include "platform/system/GameInstance.hpp"

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace platform {

class DesktopNotifications {
public:
    DesktopNotifications() = delete;

    static constexpr const char* openOption = "open-notification";

    // `instance`, the name the game holds on the session bus (none without a bus), is served
    // from now on; the caller keeps it until the game ends.
    static void install(const std::map<std::string, std::string>& launchOptions, GameInstance* instance);
    // Before the game ends: lets the notification state's last write and the reminder
    // timers' commands still running (the reschedule at quitting) finish, waiting at most
    // `limit` for both.
    static void finish(std::chrono::milliseconds limit = std::chrono::seconds(5));
    // Answers the process's exit status. `startGame` starts the game with the option that
    // answers a click (by default this executable, in a user service of its own:
    // SystemdReminderTimers::startInOwnService); `answerWait` is how long each call to a
    // running game waits for its answer.
    static int deliverWindowless(const std::string& token, std::function<void(const std::vector<std::string>& arguments)> startGame = {},
        std::chrono::milliseconds answerWait = GameInstance::answerWait);
};

} // namespace platform
