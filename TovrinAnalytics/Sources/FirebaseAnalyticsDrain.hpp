#pragma once

#include "TovrinAnalytics/Sources/AnalyticsDrain.hpp"

// The app-platform services' drain: a plain event goes to the analytics service with
// every space in its name, parameter keys and values made an underscore ("Math Answer
// Classified" arrives as "Math_Answer_Classified"); an error goes to the crash-report
// service as a non-fatal error. Keys that differ only in spaces and underscores collapse
// into one; the value of the later key in map order stays. On the desktop the client is
// the journal stand-in of platform::AppPlatformClient.
class FirebaseAnalyticsDrain final : public AnalyticsDrain {
public:
    void send(const AnalyticsEvent& event) override;
};
