#pragma once

#include <functional>
#include <utility>

namespace platform {

// An RAII token for something that goes on until it is stopped: an observation, a
// subscription. Destroying the token (or calling cancel()) stops it, once. Move-only;
// moving over a live token cancels that one first. An empty token does nothing.
class [[nodiscard]] Cancellable {
public:
    Cancellable() = default;
    explicit Cancellable(std::function<void()> cancel)
        : cancel_(std::move(cancel))
    {
    }
    Cancellable(Cancellable&& other) noexcept
        : cancel_(std::exchange(other.cancel_, nullptr))
    {
    }
    Cancellable& operator=(Cancellable&& other) noexcept
    {
        if (this != &other) {
            cancel();
            cancel_ = std::exchange(other.cancel_, nullptr);
        }
        return *this;
    }
    Cancellable(const Cancellable&) = delete;
    Cancellable& operator=(const Cancellable&) = delete;
    ~Cancellable() { cancel(); }

    void cancel()
    {
        if (auto action = std::exchange(cancel_, nullptr))
            action();
    }
    // True until cancelled (or when it never held anything to cancel: false).
    bool isActive() const { return static_cast<bool>(cancel_); }

private:
    std::function<void()> cancel_;
};

} // namespace platform
