#include "tests/support/RecordingErrorTracker.hpp"

#include "UtilsCore/Sources/Environment.hpp"

void RecordingErrorTracker::track(const platform::Error& error)
{
    std::lock_guard lock(mutex_);
    errors_.push_back(error);
}

std::vector<platform::Error> RecordingErrorTracker::errors() const
{
    std::lock_guard lock(mutex_);
    return errors_;
}

std::vector<std::string> RecordingErrorTracker::domains() const
{
    std::lock_guard lock(mutex_);
    std::vector<std::string> result;
    for (const auto& error : errors_)
        result.push_back(error.domain());
    return result;
}

std::size_t RecordingErrorTracker::count() const
{
    std::lock_guard lock(mutex_);
    return errors_.size();
}

void RecordingErrorTracker::clear()
{
    std::lock_guard lock(mutex_);
    errors_.clear();
}

ScopedErrorTracker::ScopedErrorTracker()
    : previous_(Environment::errorTracker())
    , tracker_(std::make_shared<RecordingErrorTracker>())
{
    Environment::setErrorTracker(tracker_);
}

ScopedErrorTracker::~ScopedErrorTracker() { Environment::setErrorTracker(previous_); }
