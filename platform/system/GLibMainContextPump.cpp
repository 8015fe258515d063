#include "platform/system/GLibMainContextPump.hpp"

#include "platform/runloop/RunLoop.hpp"
#include "platform/runloop/Timer.hpp"

#include <glib.h>

namespace platform {

void GLibMainContextPump::start()
{
    static std::shared_ptr<Timer> timer;
    if (timer)
        return;
    timer = Timer::create(0.02, Timer::Repeat::repeating, [](Timer&) { dispatchPending(); });
    RunLoop::main().add(timer, RunLoop::Mode::common);
}

int GLibMainContextPump::dispatchPending()
{
    int rounds = 0;
    // Bounded, so a source that is always ready cannot hold the game's loop.
    while (rounds < 100 && g_main_context_iteration(nullptr, FALSE))
        ++rounds;
    return rounds;
}

} // namespace platform
