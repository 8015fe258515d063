#pragma once

#include "platform/foundation/RecordingURLOpener.hpp"

#include <memory>

// A fresh recording URL opener as the shared one for the length of a test (the previous
// one comes back at the end), so the test sees exactly the links it caused to open.
class ScopedURLOpener {
public:
    ScopedURLOpener() { platform::URLOpener::setShared(opener_); }
    ~ScopedURLOpener() { platform::URLOpener::setShared(previous_); }
    ScopedURLOpener(const ScopedURLOpener&) = delete;
    ScopedURLOpener& operator=(const ScopedURLOpener&) = delete;

    platform::RecordingURLOpener* operator->() const { return opener_.get(); }
    platform::RecordingURLOpener& operator*() const { return *opener_; }

private:
    std::shared_ptr<platform::URLOpener> previous_ = platform::URLOpener::shared();
    std::shared_ptr<platform::RecordingURLOpener> opener_ = std::make_shared<platform::RecordingURLOpener>();
};
