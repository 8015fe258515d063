#pragma once

class AnalyticsEvent;

// One destination of analytics events: adapts an event to one outside service, or
// forwards it. Called synchronously on the sender's thread.
class AnalyticsDrain {
public:
    virtual ~AnalyticsDrain() = default;
    virtual void send(const AnalyticsEvent& event) = 0;
};
