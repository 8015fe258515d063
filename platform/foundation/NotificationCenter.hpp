#pragma once

// The notification centre: a broadcast of named events inside the process, such as the
// application becoming active or entering the background. Observers register a block
// for a name, optionally for one sender only, and keep the returned token: the
// observation ends when the token is destroyed or cancelled, so an observer never
// outlives its owner. post() calls the matching blocks synchronously, on the posting
// thread, in the order of registration. Any thread may observe and post.

#include "platform/foundation/Cancellable.hpp"
#include "platform/foundation/Notification.hpp"
#include "platform/foundation/ObserverList.hpp"

#include <functional>
#include <string>

namespace platform {

class NotificationCenter {
public:
    using Block = std::function<void(const Notification&)>;

    // The process-wide centre the application posts its life-cycle notifications to.
    static NotificationCenter& defaultCenter();

    NotificationCenter() = default;
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    // Calls `block` for every notification named `name` (any name when empty) posted by
    // `object` (any sender when null), until the token dies.
    [[nodiscard]] Cancellable addObserver(std::string name, const void* object, Block block);

    void post(const Notification& notification) const { observers_.notify(notification); }
    void post(std::string name, const void* object = nullptr, std::map<std::string, std::string> userInfo = {}) const
    {
        post(Notification { std::move(name), object, std::move(userInfo) });
    }

private:
    ObserverList<const Notification&> observers_;
};

inline NotificationCenter& NotificationCenter::defaultCenter()
{
    static NotificationCenter center;
    return center;
}

inline Cancellable NotificationCenter::addObserver(std::string name, const void* object, Block block)
{
    return observers_.add([name = std::move(name), object, block = std::move(block)](const Notification& notification) {
        if ((name.empty() || notification.name == name) && (!object || notification.object == object))
            block(notification);
    });
}

} // namespace platform
