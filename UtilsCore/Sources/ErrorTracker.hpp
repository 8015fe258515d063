#pragma once

namespace platform { class Error; }

// The receiver of every failed soft assertion. The application installs one
// (its analytics) through Environment::setErrorTracker; it is called on the thread
// that raised the assertion, so implementations must be thread-safe.
class ErrorTracker {
public:
    virtual ~ErrorTracker() = default;
    virtual void track(const platform::Error& error) = 0;
};
