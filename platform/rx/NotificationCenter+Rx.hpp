#pragma once

#include "platform/foundation/NotificationCenter.hpp"
#include "platform/rx/Observable.hpp"

#include <string>

namespace platform {

// The notifications named `name` (from `object` only, when given) as a stream, delivered
// synchronously on the posting thread. Observing lasts as long as the subscription.
inline Observable<Notification> notifications(NotificationCenter& center, std::string name, const void* object = nullptr)
{
    return Observable<Notification>::create([&center, name, object](const Observer<Notification>& observer) {
        return center.addObserver(name, object, [observer](const Notification& notification) { observer.next(notification); });
    });
}

} // namespace platform
