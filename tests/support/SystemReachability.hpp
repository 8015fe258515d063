#pragma once

#include "Sources/Services/Reachability/ReachabilityStatus.hpp"

#include <gio/gio.h>

// What GIO's own network monitor says of the network now, in the game's terms: the answer
// that the game's reachability service must give on this machine (reachable when GIO has no
// monitor, as the game counts it).
inline ReachabilityStatus systemReachability()
{
    GNetworkMonitor* monitor = g_network_monitor_get_default();
    return !monitor || g_network_monitor_get_network_available(monitor) ? ReachabilityStatus::reachable
                                                                        : ReachabilityStatus::unreachable;
}
