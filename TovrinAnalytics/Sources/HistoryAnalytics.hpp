#pragma once

#include "TovrinAnalytics/Sources/Analytics.hpp"

#include <mutex>
#include <vector>

// Analytics that only remember: every event sent, one-shot or not, on or off, is kept in
// order, and nothing else happens (no flag, no drain). For previews and tests of senders.
class HistoryAnalytics final : public Analytics {
public:
    explicit HistoryAnalytics(std::shared_ptr<platform::UserDefaults> storage)
        : Analytics(std::move(storage), {})
    {
    }

    using Analytics::send;
    void send(const AnalyticsEvent& event) override
    {
        std::lock_guard lock(mutex_);
        events_.push_back(event);
    }

    std::vector<AnalyticsEvent> events() const
    {
        std::lock_guard lock(mutex_);
        return events_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<AnalyticsEvent> events_;
};
