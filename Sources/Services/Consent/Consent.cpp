#include "Sources/Services/Consent/Consent.hpp"

#include "Sources/Services/Settings/AppSettings.hpp"

Consent Consent::live()
{
    return stored([] { return AppSettings::shared(); });
}

Consent Consent::stored(std::function<std::shared_ptr<AppSettings>()> settings)
{
    return Consent {
        [settings] {
            // Every event is written to the debug log in development builds only.
            return settings()->consentStatus.projectedValue()
                .debug("Consent")
                .distinctUntilChanged()
                .asDriver(ConsentStatus::disagreed);
        },
        [settings](ConsentStatus status) { settings()->consentStatus = status; },
        [settings] { return settings()->consentStatus.value(); },
    };
}
