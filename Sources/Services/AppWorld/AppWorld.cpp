#include "Sources/Services/AppWorld/AppWorld.hpp"

AppWorld& AppWorld::shared()
{
    static AppWorld world;
    return world;
}

AppWorld::AppWorld()
    : date([] { return platform::Date::now(); })
    , settings(Settings::live())
    , sounds(SoundService::create(settings.app))
    , riddles(Riddles::stored([] { return AppWorld::shared().settings.app->riddles; }))
{
}
