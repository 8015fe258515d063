#include "TovrinAnalytics/Sources/AnalyticsEvent.hpp"

#include "UtilsCore/Sources/Extensions/Foundation/Hasher.hpp"

bool AnalyticsEvent::isOneShot() const
{
    const auto* plain = asPlain();
    return plain && plain->unique;
}

std::string AnalyticsEvent::oneShotKey() const
{
    const auto* plain = asPlain();
    return "disposable_event_" + (plain ? plain->name : std::string());
}

std::size_t std::hash<AnalyticsEvent>::operator()(const AnalyticsEvent& event) const noexcept
{
    Hasher hasher;
    if (const auto* plain = event.asPlain()) {
        hasher.combine(0);
        hasher.combine(plain->name);
        for (const auto& [key, value] : plain->params) {
            hasher.combine(key);
            hasher.combine(value);
        }
        hasher.combine(plain->unique);
    } else if (const auto* failure = event.asError()) {
        hasher.combine(1);
        hasher.combine(failure->error.domain());
        hasher.combine(failure->error.code());
    }
    return hasher.finalize();
}
