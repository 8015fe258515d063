#pragma once

#include "TovrinAnalytics/Sources/AnalyticsDrain.hpp"

// A place in the drain list kept for the second attribution client's events: it takes every event and
// forwards none (that client learns nothing from the game's events).
class TenjinAnalyticsDrain final : public AnalyticsDrain {
public:
    void send(const AnalyticsEvent&) override { }
};
