#include "platform/rx/MainScheduler.hpp"

#include "platform/runloop/RunLoop.hpp"

#include <atomic>
#include <memory>

namespace platform {

namespace {

std::atomic<int> deliveriesInFlight { 0 };

// Counts one delivery as in flight from creation until destruction, so that a queued
// block that is dropped unrun (a loop reset) still gives its place back.
struct InFlight {
    InFlight() { ++deliveriesInFlight; }
    ~InFlight() { --deliveriesInFlight; }
    InFlight(const InFlight&) = delete;
    InFlight& operator=(const InFlight&) = delete;
};

} // namespace

void MainScheduler::schedule(std::function<void()> block)
{
    const bool idle = deliveriesInFlight.load() == 0;
    auto inFlight = std::make_shared<InFlight>();
    if (idle && RunLoop::isMainThread()) {
        block();
        return;
    }
    RunLoop::main().async([block = std::move(block), inFlight = std::move(inFlight)] { block(); });
}

} // namespace platform
