#include "Sources/Services/AppWorld/AppWorld.hpp"

#include "Ads/Sources/AdsService.hpp"
#include "Ads/Sources/AppodealMediator.hpp"
#include "Sources/Services/Ads/AdsService+Analytics.hpp"
#include "Sources/Services/Ads/RemoteAdsConfig.hpp"
#include "Sources/Services/AppWorld/OnceOnly.hpp"
#include "Sources/Services/Reachability/SystemReachabilityService.hpp"
#include "Sources/Services/ThirdParty/OutsideServiceKeys.hpp"
#include "Sources/Services/ThirdParty/ThirdParty.hpp"
#include "UtilsCore/Sources/Environment.hpp"
#include "platform/system/ads/LocalAdClient.hpp"

namespace {

OnceOnly<AppWorld>& container()
{
    static OnceOnly<AppWorld> world("AppWorld::shared()");
    return world;
}

std::shared_ptr<AdsService> liveAds()
{
    auto client = platform::LocalAdClient::live();
    // Reaches the container when a load asks, not now.
    client->setNetworkStatus(AdsGateServices::live().isReachable);
    return AdsService::create(std::make_shared<RemoteAdsConfig>(),
        AppodealMediator::create(OutsideServiceKeys::adMediationAppKey().value_or(""), std::move(client)));
}

} // namespace

AppWorld& AppWorld::shared()
{
    return container().get([] { return new AppWorld(); });
}

bool AppWorld::isBuilt() { return container().isMade(); }

AppWorld::AppWorld()
    : date([] { return platform::Date::now(); })
    , thirdParty(ThirdParty::live())
    , analytics(Analytics::live())
    , settings(Settings::live())
    , sounds(SoundService::create(settings.app))
    , consent(Consent::live())
    , reachability(SystemReachabilityService::live())
    , notifications(NotificationsClient::live(platform::UserDefaults::standard()))
    , notificationsHandler(NotificationsHandler::live())
    , ads(liveAds())
    , riddles(Riddles::stored([] { return AppWorld::shared().settings.app->riddles; }))
{
}

void AppWorld::start()
{
    Environment::setErrorTracker(analytics);
    thirdParty->setup();
    sounds->start();
    notificationsHandler.setup();
}
