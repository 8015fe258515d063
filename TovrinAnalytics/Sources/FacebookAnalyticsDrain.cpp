#include "TovrinAnalytics/Sources/FacebookAnalyticsDrain.hpp"

#include "TovrinAnalytics/Sources/AnalyticsEvent.hpp"
#include "platform/system/SocialNetworkClient.hpp"

void FacebookAnalyticsDrain::send(const AnalyticsEvent& event)
{
    if (const auto* plain = event.asPlain())
        platform::SocialNetworkClient::shared()->logEvent(plain->name, plain->params);
}
