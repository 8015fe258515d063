#include "Sources/Services/AppWorld/AppWorld.hpp"

#include "Sources/Services/AppWorld/OnceOnly.hpp"
#include "Sources/Services/Reachability/SystemReachabilityService.hpp"
#include "Sources/Services/ThirdParty/ThirdParty.hpp"
#include "UtilsCore/Sources/Environment.hpp"

namespace {

OnceOnly<AppWorld>& container()
{
    static OnceOnly<AppWorld> world("AppWorld::shared()");
    return world;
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
