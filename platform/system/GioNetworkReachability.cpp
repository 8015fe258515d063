/*
 * Answers reachability from GIO's network monitor and passes its change signal on to the object's
 * callbacks. connection() asks the monitor afresh on each call; startNotifier() subscribes and
 * starts the GLib pump, so that the signal arrives in a turn of the game's main loop.
 */
#include "platform/system/GLibMainContextPump.hpp"
#include "platform/system/NetworkReachability.hpp"

#include <cstdio>
#include <gio/gio.h>

namespace platform {

namespace {

class GioNetworkReachability final : public NetworkReachability {
public:
    explicit GioNetworkReachability(GNetworkMonitor* monitor)
        : monitor_(G_NETWORK_MONITOR(g_object_ref(monitor)))
    {
    }
    ~GioNetworkReachability() override
    {
        // The monitor is shared by the process and can outlive this object, so the handler that
        // carries `this` must go first.
        stopNotifier();
        g_object_unref(monitor_);
    }

    Connection connection() const override
    {
        if (!g_network_monitor_get_network_available(monitor_))
            return Connection::unavailable;
        // GIO does not tell the kind; a metered link is most likely a mobile one.
        return g_network_monitor_get_network_metered(monitor_) ? Connection::cellular : Connection::other;
    }

    void startNotifier() override
    {
        if (handler_)
            return;
        GLibMainContextPump::start();
        handler_ = g_signal_connect(monitor_, "network-changed", G_CALLBACK(&GioNetworkReachability::changed), this);
        if (!handler_)
            throw Error("GioNetworkMonitor", 1, { { Error::localizedDescriptionKey, "cannot observe network changes" } });
    }

    void stopNotifier() override
    {
        // Zero means not subscribed, so a second stop, or the destructor's after an explicit one,
        // does nothing.
        if (handler_)
            g_signal_handler_disconnect(monitor_, handler_);
        handler_ = 0;
    }

private:
    static void changed(GNetworkMonitor*, gboolean available, gpointer self)
    {
        auto& reachability = *static_cast<GioNetworkReachability*>(self);
        // GIO may signal again with the same availability, so one callback can run twice in a row.
        const auto& callback = available ? reachability.whenReachable : reachability.whenUnreachable;
        if (callback)
            callback(reachability);
    }

    GNetworkMonitor* monitor_;
    gulong handler_ = 0;
};

} // namespace

std::unique_ptr<NetworkReachability> NetworkReachability::system()
{
    GNetworkMonitor* monitor = g_network_monitor_get_default();
    if (!monitor) {
        std::fprintf(stderr, "riddles: no network monitor; the game counts the network as reachable\n");
        return nullptr;
    }
    return std::make_unique<GioNetworkReachability>(monitor);
}

} // namespace platform
