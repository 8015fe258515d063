#pragma once

#include <functional>

namespace platform {

// Delivery "on the main scheduler". A block runs at once when the caller is already on
// the main thread and no other main-scheduler delivery is running or waiting; otherwise
// it is queued on the main queue, behind the ones already waiting. So a value published
// on the main thread reaches a main-scheduler observer before the publishing call returns,
// a delivery never nests inside another, and the order of deliveries is kept.
class MainScheduler {
public:
    MainScheduler() = delete;
    static void schedule(std::function<void()> block);
};

} // namespace platform
