#include "TovrinAnalytics/Sources/FirebaseAnalyticsDrain.hpp"

#include "TovrinAnalytics/Sources/AnalyticsEvent.hpp"
#include "platform/system/AppPlatformClient.hpp"

#include <algorithm>

namespace {

std::string underscored(std::string text)
{
    std::replace(text.begin(), text.end(), ' ', '_');
    return text;
}

} // namespace

void FirebaseAnalyticsDrain::send(const AnalyticsEvent& event)
{
    auto client = platform::AppPlatformClient::shared();
    if (const auto* plain = event.asPlain()) {
        platform::AppPlatformClient::Parameters parameters;
        for (const auto& [key, value] : plain->params)
            parameters[underscored(key)] = underscored(value);
        client->logEvent(underscored(plain->name), parameters);
    } else if (const auto* failure = event.asError()) {
        client->recordError(failure->error);
    }
}
