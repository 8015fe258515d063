#pragma once

// The platform's network-reachability monitor: the kind of connection the machine has
// now, and callbacks when it becomes reachable or unreachable once the notifier runs. No
// traffic is sent. The system monitor is GIO's network monitor (netlink or the network
// manager), whose changes arrive through GLib's main context, which the game's main loop
// serves (GLibMainContextPump): callbacks run on the main thread. Main thread.

#include "platform/foundation/Error.hpp"

#include <functional>
#include <memory>

namespace platform {

class NetworkReachability {
public:
    enum class Connection { unavailable, wifi, cellular, other };
    using Callback = std::function<void(NetworkReachability&)>;

    virtual ~NetworkReachability() = default;

    virtual Connection connection() const = 0;
    // Throws platform::Error when the changes cannot be observed.
    virtual void startNotifier() = 0;
    virtual void stopNotifier() = 0;

    Callback whenReachable;
    Callback whenUnreachable;

    // The system's monitor; none, after one line on standard error, when the machine has
    // none to offer.
    static std::unique_ptr<NetworkReachability> system();
};

} // namespace platform
