#pragma once

// The one service container of the process: every screen and the game reach the shared
// services through AppWorld::shared(). Made on first use (whoever asks first), kept until
// the process ends; no member is ever replaced, except that tests may put their own
// clock into `date` and their own sound service into `sounds`. Members are built in the order they are declared; values of
// closures that need the container reach it only when called, never while it is built.
// Main thread.

#include "Sources/Common/Model/Riddle/Riddles.hpp"
#include "Sources/Services/Settings/Settings.hpp"
#include "Sources/Services/Sounds/SoundService.hpp"
#include "platform/foundation/Date.hpp"

#include <functional>
#include <memory>

class AppWorld {
public:
    static AppWorld& shared();

    AppWorld(const AppWorld&) = delete;
    AppWorld& operator=(const AppWorld&) = delete;

    // The current date and time, at each call. The stroke capture stamps touches with it.
    std::function<platform::Date()> date;
    // The local settings and the remote settings client.
    Settings settings;
    // Every sound and haptic feedback; volume 1, no players.
    std::shared_ptr<SoundService> sounds;
    // The riddle catalogue and the progress kept in settings.app's "riddles-state".
    Riddles riddles;

private:
    AppWorld();
};
