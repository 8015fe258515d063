#pragma once

#include "platform/foundation/UserDefaults.hpp"

#include <functional>
#include <memory>
#include <mutex>
#include <string>

// Keeps the one-shot flags of analytics in a user-defaults store, one Bool under each
// event's one-shot key, true once delivered and never cleared. The dispatcher is also the
// lock around checking and setting a flag: a recursive one, so that a delivery that sends
// another one-shot event from inside (an error reported by a drain, say) does not wait on
// itself. Any thread.
class AnalyticsDispatcher {
public:
    explicit AnalyticsDispatcher(std::shared_ptr<platform::UserDefaults> storage)
        : storage_(std::move(storage))
    {
    }

    const std::shared_ptr<platform::UserDefaults>& storage() const { return storage_; }

    // Under the lock: when the flag under `key` is not set (absent reads as false), sets
    // it and then runs `deliver`, still under the lock. Answers whether it delivered.
    bool deliverOnce(const std::string& key, const std::function<void()>& deliver)
    {
        std::lock_guard lock(mutex_);
        if (storage_->boolValue(key).value_or(false))
            return false;
        storage_->set(true, key);
        deliver();
        return true;
    }

private:
    std::shared_ptr<platform::UserDefaults> storage_;
    std::recursive_mutex mutex_;
};
