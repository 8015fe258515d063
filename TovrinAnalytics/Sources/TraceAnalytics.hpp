#pragma once

#include "TovrinAnalytics/Sources/AnalyticsDrain.hpp"

// A place in the drain list kept for the trace events: it takes every event and
// forwards none (that client learns nothing from the game's events).
class TraceAnalytics final : public AnalyticsDrain {
public:
    void send(const AnalyticsEvent&) override { }
};
