#pragma once

// Serves GLib's default main context from the game's main loop, so that what GIO and
// D-Bus hand to it (network changes, notification clicks) runs on the main thread, in a
// turn of the game's loop. A repeating timer in the common mode dispatches whatever is
// ready, without waiting; nothing else iterates that context while the pump runs.
// Main thread; one pump for the process.

#include <memory>

namespace platform {

class Timer;

class GLibMainContextPump {
public:
    // Started on first use; later calls do nothing. Interval: 20 ms.
    static void start();
    // Dispatches every ready source now, without waiting. Answers how many rounds ran.
    static int dispatchPending();
};

} // namespace platform
