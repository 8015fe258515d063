#pragma once

#include <functional>
#include <memory>
#include <mutex>

namespace platform {

// The process-wide instance of a seam: the live stand-in, made on first use by `make`,
// until a test or the program installs another. Safe from any thread.
template <class T>
class SharedInstance {
public:
    explicit SharedInstance(std::function<std::shared_ptr<T>()> make)
        : make_(std::move(make))
    {
    }

    std::shared_ptr<T> get()
    {
        std::lock_guard lock(mutex_);
        if (!instance_)
            instance_ = make_();
        return instance_;
    }

    // An empty pointer brings the live stand-in back on the next get().
    void set(std::shared_ptr<T> instance)
    {
        std::lock_guard lock(mutex_);
        instance_ = std::move(instance);
    }

private:
    std::mutex mutex_;
    std::function<std::shared_ptr<T>()> make_;
    std::shared_ptr<T> instance_;
};

} // namespace platform
