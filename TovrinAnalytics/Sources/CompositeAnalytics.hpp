#pragma once

#include "TovrinAnalytics/Sources/AnalyticsDrain.hpp"

#include <memory>
#include <vector>

// Hands every event to each of its drains, in list order. The list is fixed when made.
class CompositeAnalytics final : public AnalyticsDrain {
public:
    explicit CompositeAnalytics(std::vector<std::shared_ptr<AnalyticsDrain>> drains)
        : drains_(std::move(drains))
    {
    }

    const std::vector<std::shared_ptr<AnalyticsDrain>>& drains() const { return drains_; }

    void send(const AnalyticsEvent& event) override
    {
        for (const auto& drain : drains_)
            drain->send(event);
    }

private:
    std::vector<std::shared_ptr<AnalyticsDrain>> drains_;
};
