#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace platform {

// A keyed cache of shared objects that may drop entries at any time, as the phone's
// memory-aware cache does. Here an entry is dropped only when a count limit is set and
// exceeded (the least recently used goes first) or when removeAllObjects() is called,
// for instance on memory pressure. No limit by default. Safe from any thread.
template <class Key, class Object, class Hash = std::hash<Key>>
class Cache {
public:
    std::shared_ptr<Object> object(const Key& key)
    {
        std::lock_guard lock(mutex_);
        auto it = entries_.find(key);
        if (it == entries_.end())
            return nullptr;
        order_.splice(order_.begin(), order_, it->second.position);
        return it->second.object;
    }

    void setObject(std::shared_ptr<Object> object, const Key& key)
    {
        std::lock_guard lock(mutex_);
        if (auto it = entries_.find(key); it != entries_.end()) {
            it->second.object = std::move(object);
            order_.splice(order_.begin(), order_, it->second.position);
        } else {
            order_.push_front(key);
            entries_.emplace(key, Entry { std::move(object), order_.begin() });
        }
        trim();
    }

    void removeObject(const Key& key)
    {
        std::lock_guard lock(mutex_);
        if (auto it = entries_.find(key); it != entries_.end()) {
            order_.erase(it->second.position);
            entries_.erase(it);
        }
    }

    void removeAllObjects()
    {
        std::lock_guard lock(mutex_);
        entries_.clear();
        order_.clear();
    }

    // 0 means no limit.
    void setCountLimit(std::size_t limit)
    {
        std::lock_guard lock(mutex_);
        countLimit_ = limit;
        trim();
    }
    std::size_t count() const
    {
        std::lock_guard lock(mutex_);
        return entries_.size();
    }

private:
    struct Entry {
        std::shared_ptr<Object> object;
        typename std::list<Key>::iterator position;
    };

    void trim()
    {
        while (countLimit_ > 0 && entries_.size() > countLimit_) {
            entries_.erase(order_.back());
            order_.pop_back();
        }
    }

    mutable std::mutex mutex_;
    std::unordered_map<Key, Entry, Hash> entries_;
    std::list<Key> order_;
    std::size_t countLimit_ = 0;
};

} // namespace platform
