#include "Sources/Services/Reachability/SystemReachabilityService.hpp"

#include "UtilsCore/Sources/SoftAssertion.hpp"

std::shared_ptr<SystemReachabilityService> SystemReachabilityService::create(std::unique_ptr<platform::NetworkReachability> reachability)
{
    return std::make_shared<SystemReachabilityService>(Passkey {}, std::move(reachability));
}

std::shared_ptr<SystemReachabilityService> SystemReachabilityService::live()
{
    auto service = create(platform::NetworkReachability::system());
    softAssertNoThrow([&] { service->start(); });
    return service;
}

SystemReachabilityService::SystemReachabilityService(Passkey, std::unique_ptr<platform::NetworkReachability> reachability)
    : reachability_(std::move(reachability))
{
}

SystemReachabilityService::~SystemReachabilityService()
{
    if (reachability_)
        reachability_->stopNotifier();
}

void SystemReachabilityService::start()
{
    if (!reachability_)
        return;
    reachability_->whenReachable = onStatusChange();
    reachability_->whenUnreachable = onStatusChange();
    reachability_->startNotifier();
}

ReachabilityStatus SystemReachabilityService::status() const
{
    if (!reachability_) {
        softAssertionFailure("nil reachability");
        return ReachabilityStatus::reachable;
    }
    return reachability_->connection() == platform::NetworkReachability::Connection::unavailable
        ? ReachabilityStatus::unreachable
        : ReachabilityStatus::reachable;
}

const platform::NetworkReachability::Callback& SystemReachabilityService::onStatusChange()
{
    if (!onStatusChange_) {
        onStatusChange_ = [weak = weak_from_this()](platform::NetworkReachability&) {
            if (auto service = weak.lock())
                service->statusRelay_.accept(service->status());
        };
    }
    return onStatusChange_;
}
