#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

// An array-backed queue: first in, first out, or, with a comparator, always sorted by
// it so that the front is the first element in its order (equal items keep their
// insertion order). Every insertion sorts the whole array: meant for short queues.
template <class T>
class Queue {
public:
    // Tells whether the first argument comes before the second.
    using Comparator = std::function<bool(const T&, const T&)>;

    Queue() = default;
    explicit Queue(std::vector<T> items, Comparator comparator = nullptr)
        : comparator_(std::move(comparator))
        , items_(std::move(items))
    {
        sortIfNeeded();
    }

    const std::vector<T>& items() const { return items_; }
    const Comparator& comparator() const { return comparator_; }

    // A present comparator re-sorts the items at once; removing it keeps their order.
    void setComparator(Comparator comparator)
    {
        comparator_ = std::move(comparator);
        sortIfNeeded();
    }

    void enqueue(T item)
    {
        items_.push_back(std::move(item));
        sortIfNeeded();
    }

    void enqueue(const std::vector<T>& items)
    {
        items_.insert(items_.end(), items.begin(), items.end());
        sortIfNeeded();
    }

    // Removes and returns the front item; nothing (and no change) when empty.
    std::optional<T> dequeue()
    {
        if (items_.empty())
            return std::nullopt;
        T front = std::move(items_.front());
        items_.erase(items_.begin());
        return front;
    }

    std::optional<T> first() const
    {
        if (items_.empty())
            return std::nullopt;
        return items_.front();
    }

    std::size_t count() const { return items_.size(); }
    bool isEmpty() const { return items_.empty(); }

    void removeAll()
    {
        items_.clear();
        items_.shrink_to_fit();
    }

private:
    void sortIfNeeded()
    {
        if (comparator_)
            std::stable_sort(items_.begin(), items_.end(), comparator_);
    }

    Comparator comparator_;
    std::vector<T> items_;
};
