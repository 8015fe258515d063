#pragma once

// Serves GLib's default main context from the game's main loop, so that what GIO and
// D-Bus hand to it (network changes, notification clicks) runs on the main thread, in a
// turn of the game's loop. The pump is a wait source of the main loop: before the loop
// sleeps it prepares the context and adds the context's file descriptors and timeout to
// the sleep; after it, whatever became ready is dispatched. So the loop wakes when GLib has
// work and not otherwise. The pump owns the context from the first start() on; other code
// may still iterate it on the main thread (the context is owned recursively).
// Main thread; one pump for the process.

namespace platform {

class GLibMainContextPump {
public:
    // Started on first use; later calls do nothing.
    static void start();
    // Dispatches every ready source now, without waiting. Answers how many rounds ran.
    static int dispatchPending();
};

} // namespace platform
