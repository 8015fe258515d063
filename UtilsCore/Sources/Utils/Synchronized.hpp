#pragma once

#include <memory>
#include <type_traits>
#include <utility>

namespace synchronized_detail {

// Enters and leaves the recursive monitor that belongs to one object's address. Monitors
// are made on first use and dropped when no thread holds or waits for them.
void enter(const void* object);
void leave(const void* object);

struct Monitor {
    explicit Monitor(const void* object)
        : object(object)
    {
        enter(object);
    }
    ~Monitor() { leave(object); }
    Monitor(const Monitor&) = delete;
    Monitor& operator=(const Monitor&) = delete;
    const void* object;
};

} // namespace synchronized_detail

// Runs the body while holding the lock object's monitor, and returns its result. The
// monitor is left however the body ends (an error passes on). Re-entrant: a nested call
// with the same object on the same thread does not wait. Bodies that use the same object
// on different threads run one at a time.
template <class Lock, class Body>
decltype(auto) synchronized(const Lock& lockObject, Body&& body)
{
    synchronized_detail::Monitor monitor(std::addressof(lockObject));
    return std::forward<Body>(body)();
}
