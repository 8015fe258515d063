#pragma once

#include "platform/foundation/Contract.hpp"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

// A value made once, by whoever reaches it first, and kept until the process ends. Other
// threads that reach it while it is being made wait for it. Reaching it again from inside
// its own making (a member of the service container that asks for the container while
// being built) can never finish: instead of waiting on itself for ever, or undefined
// behaviour, the program stops at once, a broken contract (platform::contractViolation)
// whose message names the value.
template <class T>
class OnceOnly {
public:
    explicit OnceOnly(const char* name)
        : name_(name)
    {
    }

    template <class Make>
    T& get(Make&& make)
    {
        if (maker_.load() == std::this_thread::get_id()) {
            platform::contractViolation(std::string(name_)
                + " was reached while it is being built; a member must reach it only when called later");
        }
        std::call_once(once_, [&] {
            maker_.store(std::this_thread::get_id());
            struct Reset {
                std::atomic<std::thread::id>& maker;
                ~Reset() { maker.store(std::thread::id()); }
            } reset { maker_ };
            value_.reset(make());
            made_.store(true);
        });
        return *value_;
    }

    // Whether it has been made (not while it is being made).
    bool isMade() const { return made_.load(); }

private:
    const char* name_;
    std::once_flag once_;
    std::atomic<std::thread::id> maker_ {};
    std::unique_ptr<T> value_;
    std::atomic<bool> made_ { false };
};
