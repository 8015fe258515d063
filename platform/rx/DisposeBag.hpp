#pragma once

#include "platform/rx/Observer.hpp"

#include <utility>
#include <vector>

namespace platform {

// Owns subscriptions and ends them all when it dies, or when it is replaced by a new bag
// (assigning DisposeBag() over a cell's bag on reuse ends the old subscriptions).
// Every object that subscribes keeps one and so takes its subscriptions with it.
class DisposeBag {
public:
    DisposeBag() = default;
    DisposeBag(DisposeBag&&) noexcept = default;
    DisposeBag& operator=(DisposeBag&& other) noexcept
    {
        if (this != &other) {
            dispose();
            disposables_ = std::move(other.disposables_);
        }
        return *this;
    }
    DisposeBag(const DisposeBag&) = delete;
    DisposeBag& operator=(const DisposeBag&) = delete;
    ~DisposeBag() { dispose(); }

    void insert(Disposable disposable) { disposables_.push_back(std::move(disposable)); }
    DisposeBag& operator+=(Disposable disposable)
    {
        insert(std::move(disposable));
        return *this;
    }
    std::size_t count() const { return disposables_.size(); }

private:
    // In the order of insertion.
    void dispose()
    {
        auto ending = std::move(disposables_);
        disposables_.clear();
        for (auto& disposable : ending)
            disposable.cancel();
    }

    std::vector<Disposable> disposables_;
};

} // namespace platform
