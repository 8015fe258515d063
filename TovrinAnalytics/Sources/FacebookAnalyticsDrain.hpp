#pragma once

#include "TovrinAnalytics/Sources/AnalyticsDrain.hpp"

// The social-network client's drain: a plain event is logged with its name and
// parameters unchanged; errors are not its business. On the desktop the client is the
// journal stand-in of platform::SocialNetworkClient.
class FacebookAnalyticsDrain final : public AnalyticsDrain {
public:
    void send(const AnalyticsEvent& event) override;
};
