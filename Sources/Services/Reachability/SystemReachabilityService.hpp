#pragma once

#include "Sources/Services/Reachability/ReachabilityService.hpp"
#include "platform/rx/PublishRelay.hpp"
#include "platform/system/NetworkReachability.hpp"

#include <functional>
#include <memory>

// The reachability service over the platform's monitor. Without a monitor (the machine
// has none) every read reports the soft assertion "nil reachability" and answers
// reachable. Releasing the service stops the monitor's notifier. One instance, held by the
// service container; main thread.
class SystemReachabilityService final : public ReachabilityService,
                                        public std::enable_shared_from_this<SystemReachabilityService> {
    struct Passkey { };

public:
    static std::shared_ptr<SystemReachabilityService> create(std::unique_ptr<platform::NetworkReachability> reachability);
    // The container's service: the system monitor, started under the soft assertion (a
    // failure to start is reported as "error caught" and the service keeps its monitor).
    static std::shared_ptr<SystemReachabilityService> live();

    SystemReachabilityService(Passkey, std::unique_ptr<platform::NetworkReachability> reachability);
    ~SystemReachabilityService() override;

    // Sets both change callbacks to onStatusChange() and starts the notifier; throws what
    // the monitor throws. Without a monitor, nothing.
    void start();

    ReachabilityStatus status() const override;
    platform::Observable<ReachabilityStatus> statusChanges() const override { return statusRelay_.asObservable(); }

    const platform::NetworkReachability* reachability() const { return reachability_.get(); }

private:
    // Made on first use; holds the service weakly.
    const platform::NetworkReachability::Callback& onStatusChange();

    std::unique_ptr<platform::NetworkReachability> reachability_;
    platform::PublishRelay<ReachabilityStatus> statusRelay_;
    platform::NetworkReachability::Callback onStatusChange_;
};
