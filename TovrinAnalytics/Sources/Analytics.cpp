#include "TovrinAnalytics/Sources/Analytics.hpp"

#include "TovrinAnalytics/Sources/AppsFlyerAnalyticsDrain.hpp"
#include "TovrinAnalytics/Sources/FacebookAnalyticsDrain.hpp"
#include "TovrinAnalytics/Sources/FirebaseAnalyticsDrain.hpp"
#include "TovrinAnalytics/Sources/TenjinAnalyticsDrain.hpp"
#include "TovrinAnalytics/Sources/TraceAnalytics.hpp"

Analytics::Analytics(std::shared_ptr<platform::UserDefaults> storage, std::vector<std::shared_ptr<AnalyticsDrain>> drains)
    : dispatcher_(std::move(storage))
    , drain_(std::move(drains))
{
}

std::vector<std::shared_ptr<AnalyticsDrain>> Analytics::liveDrains()
{
    return {
        std::make_shared<TenjinAnalyticsDrain>(),
        std::make_shared<FirebaseAnalyticsDrain>(),
        std::make_shared<FacebookAnalyticsDrain>(),
        std::make_shared<AppsFlyerAnalyticsDrain>(),
        std::make_shared<TraceAnalytics>(),
    };
}

std::shared_ptr<Analytics> Analytics::live()
{
    return std::make_shared<Analytics>(platform::UserDefaults::standard(), liveDrains());
}

void Analytics::send(const AnalyticsEvent& event)
{
    if (!isEnabled())
        return;
    if (event.isOneShot()) {
        dispatcher_.deliverOnce(event.oneShotKey(), [&] { drain_.send(event); });
        return;
    }
    drain_.send(event);
}

void Analytics::send(const platform::Error& error) { send(AnalyticsEvent::error(error)); }
