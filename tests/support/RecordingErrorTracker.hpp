#pragma once

#include "UtilsCore/Sources/ErrorTracker.hpp"
#include "platform/foundation/Error.hpp"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

// An error tracker that keeps every report. Install it for the length of a test with
// ScopedErrorTracker; the previous tracker comes back when the scope ends.
class RecordingErrorTracker final : public ErrorTracker {
public:
    void track(const platform::Error& error) override;

    std::vector<platform::Error> errors() const;
    std::vector<std::string> domains() const;
    std::size_t count() const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<platform::Error> errors_;
};

class ScopedErrorTracker {
public:
    ScopedErrorTracker();
    ~ScopedErrorTracker();
    ScopedErrorTracker(const ScopedErrorTracker&) = delete;
    ScopedErrorTracker& operator=(const ScopedErrorTracker&) = delete;

    RecordingErrorTracker& operator*() { return *tracker_; }
    RecordingErrorTracker* operator->() { return tracker_.get(); }

private:
    std::shared_ptr<ErrorTracker> previous_;
    std::shared_ptr<RecordingErrorTracker> tracker_;
};
