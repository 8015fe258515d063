#include "Sources/Services/ThirdParty/ThirdParty.hpp"

#include "Ads/Sources/AdsMediator.hpp"
#include "Ads/Sources/AdsService.hpp"
#include "Sources/Services/AppWorld/AppWorld.hpp"
#include "TovrinAnalytics/Sources/Analytics.hpp"
#include "TovrinAnalytics/Sources/TenjinWrapper.hpp"
#include "UtilsCore/Sources/Environment.hpp"
#include "UtilsCore/Sources/Utils/DebugLog.hpp"
#include "platform/system/AppPlatformClient.hpp"

std::shared_ptr<ThirdParty> ThirdParty::create(Services services, std::function<OutsideServiceKeys()> keys)
{
    return std::make_shared<ThirdParty>(Passkey {}, std::move(services), std::move(keys));
}

std::shared_ptr<ThirdParty> ThirdParty::live()
{
    return create(Services {
        [] { AppWorld::shared().settings.remote.setup(); },
        [] { return AppWorld::shared().consent.status().asObservable(); },
        [] { return AppWorld::shared().analytics; },
        [] { return AppWorld::shared().ads; },
    });
}

ThirdParty::ThirdParty(Passkey, Services services, std::function<OutsideServiceKeys()> keys)
    : services_(std::move(services))
    , keys_(std::move(keys))
{
}

void ThirdParty::setup()
{
    if (Environment::isRunningTests())
        return;
    platform::AppPlatformClient::shared()->configure();
    TenjinWrapper::setup(keys_().secondAttributionAPIKey);
    // The remote configuration belongs to the app-platform services configured above.
    services_.setupRemoteSettings();
    disposeBag += services_.consentStatus().subscribe([weak = weak_from_this()](const ConsentStatus& status) {
        if (auto thirdParty = weak.lock())
            thirdParty->consentChanged(status);
    });
}

void ThirdParty::consentChanged(ConsentStatus status)
{
    if (status == ConsentStatus::disagreed) {
        isEnabled_ = false;
        TenjinWrapper::optOut();
        services_.analytics()->setEnabled(false);
        switchAds(false);
        return;
    }
    isEnabled_ = true;
    TenjinWrapper::optIn();
    services_.analytics()->setEnabled(true);
    switchAds(true);
    start();
}

void ThirdParty::start()
{
    if (isStarted_ && isEnabled_)
        return;
    isStarted_ = true;
    TenjinWrapper::connect();
    const auto keys = keys_();
    auto client = platform::FirstAttributionClient::shared();
    client->configure({ keys.firstAttributionDeveloperKey, keys.storeAppID, Environment::isDebug() });
    client->setDelegate(weak_from_this());
    client->start();
    services_.ads()->start();
}

void ThirdParty::switchAds(bool consented)
{
    const auto ads = services_.ads();
    ads->mediator()->updateConsent(consented);
    ads->setEnabled(consented);
}

void ThirdParty::startFirstAttribution() { platform::FirstAttributionClient::shared()->start(); }

void ThirdParty::onConversionDataSuccess(const std::map<std::string, std::string>& data)
{
    std::string text;
    for (const auto& [key, value] : data)
        text += (text.empty() ? "" : ", ") + key + ": " + value;
    debugLog("Conversion data: [" + text + "]");
}

void ThirdParty::onConversionDataFail(const platform::Error& error) { debugLog(error.localizedDescription()); }
