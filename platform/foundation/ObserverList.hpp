#pragma once

#include "platform/foundation/Cancellable.hpp"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {

// The list of callbacks behind an observable thing (a notification name, a stored key).
// Copies share one list.
// add() returns the token that keeps the callback registered; notify() calls every
// registered callback in the order of registration, synchronously on the calling thread.
//
// Safe to use from several threads. Callbacks run without any lock held, so they may add
// or cancel observers (themselves included); a callback cancelled during a notify is not
// called afterwards. The list may die before its tokens, which then do nothing.
template <class... Args>
class ObserverList {
public:
    using Callback = std::function<void(Args...)>;

    [[nodiscard]] Cancellable add(Callback callback)
    {
        auto entry = std::make_shared<Entry>(std::move(callback));
        {
            std::lock_guard lock(state_->mutex);
            state_->entries.push_back(entry);
        }
        return Cancellable([weakState = std::weak_ptr<State>(state_), weakEntry = std::weak_ptr<Entry>(entry)] {
            auto entry = weakEntry.lock();
            if (!entry)
                return;
            entry->active = false;
            if (auto state = weakState.lock()) {
                std::lock_guard lock(state->mutex);
                std::erase(state->entries, entry);
            }
        });
    }

    void notify(Args... args) const
    {
        std::vector<std::shared_ptr<Entry>> snapshot;
        {
            std::lock_guard lock(state_->mutex);
            snapshot = state_->entries;
        }
        for (const auto& entry : snapshot) {
            if (entry->active)
                entry->callback(args...);
        }
    }

    bool isEmpty() const
    {
        std::lock_guard lock(state_->mutex);
        return state_->entries.empty();
    }

private:
    struct Entry {
        explicit Entry(Callback callback)
            : callback(std::move(callback))
        {
        }
        Callback callback;
        std::atomic<bool> active { true };
    };
    struct State {
        std::mutex mutex;
        std::vector<std::shared_ptr<Entry>> entries;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

} // namespace platform
