#include "platform/system/GLibMainContextPump.hpp"

#include "platform/runloop/RunLoop.hpp"

#include <algorithm>
#include <chrono>
#include <glib.h>
#include <poll.h>
#include <vector>

namespace platform {

namespace {

static_assert(sizeof(GPollFD) == sizeof(pollfd), "GLib's poll records are poll(2)'s on this system");

// One prepare, query, poll (by the loop), check and dispatch round of the default context
// per turn of the main loop, as GLib's own loop does it.
class GLibWaitSource final : public RunLoop::WaitSource {
public:
    void prepare(std::vector<pollfd>& descriptors, Duration& wait) override
    {
        GMainContext* context = g_main_context_default();
        if (!acquired_)
            acquired_ = g_main_context_acquire(context);
        if (!acquired_)
            return;
        if (g_main_context_prepare(context, &priority_))
            wait = Duration::zero();
        int timeout = -1;
        fds_.resize(std::max<std::size_t>(fds_.size(), 8));
        int count = g_main_context_query(context, priority_, &timeout, fds_.data(), static_cast<int>(fds_.size()));
        if (count > static_cast<int>(fds_.size())) {
            fds_.resize(static_cast<std::size_t>(count));
            count = g_main_context_query(context, priority_, &timeout, fds_.data(), count);
        }
        fds_.resize(static_cast<std::size_t>(std::max(count, 0)));
        for (const GPollFD& fd : fds_)
            descriptors.push_back({ fd.fd, static_cast<short>(fd.events), 0 });
        if (timeout >= 0)
            wait = std::min<Duration>(wait, std::chrono::milliseconds(timeout));
        prepared_ = true;
    }

    void dispatch(const pollfd* descriptors, std::size_t count) override
    {
        if (!prepared_)
            return;
        prepared_ = false;
        for (std::size_t index = 0; index < fds_.size() && index < count; ++index)
            fds_[index].revents = static_cast<gushort>(descriptors[index].revents);
        GMainContext* context = g_main_context_default();
        if (g_main_context_check(context, priority_, fds_.data(), static_cast<int>(fds_.size())))
            g_main_context_dispatch(context);
    }

private:
    bool acquired_ = false;
    bool prepared_ = false;
    int priority_ = 0;
    std::vector<GPollFD> fds_;
};

} // namespace

void GLibMainContextPump::start()
{
    static GLibWaitSource* source = nullptr;
    if (source)
        return;
    source = new GLibWaitSource(); // lives as long as the process: the loop keeps a pointer
    RunLoop::main().addWaitSource(source);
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
