#pragma once

#include "Sources/Services/Reachability/ReachabilityStatus.hpp"
#include "platform/rx/Observable.hpp"

// Tells whether the network can be reached, read at the moment of need (the ads name a
// failed load "No Internet" with it). Main thread.
class ReachabilityService {
public:
    virtual ~ReachabilityService() = default;
    // The status now.
    virtual ReachabilityStatus status() const = 0;
    // Each change the monitor reports, as it happens; nothing is replayed.
    virtual platform::Observable<ReachabilityStatus> statusChanges() const = 0;
};
