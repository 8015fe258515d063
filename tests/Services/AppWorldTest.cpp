#include "Ads/Sources/AdsService.hpp"
#include "Ads/Sources/AppodealMediator.hpp"
#include "Sources/Services/Ads/RemoteAdsConfig.hpp"
#include "Sources/Services/AppWorld/AppWorld.hpp"

#include <gtest/gtest.h>

TEST(AppWorld, IsMadeOnceWithTheLiveServices)
{
    AppWorld& world = AppWorld::shared();
    EXPECT_EQ(&world, &AppWorld::shared());
    EXPECT_EQ(world.settings.app, AppSettings::shared());
    EXPECT_EQ(world.sounds->volume(), 1.0f);
    EXPECT_TRUE(world.sounds->players().empty());
    EXPECT_EQ(world.riddles.all(), Riddles::levels());
    // The ads: the remote configuration over the live mediator, off until consent is agreed.
    ASSERT_NE(world.ads, nullptr);
    EXPECT_FALSE(world.ads->isEnabled());
    EXPECT_NE(std::dynamic_pointer_cast<RemoteAdsConfig>(world.ads->config()), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<AppodealMediator>(world.ads->mediator()), nullptr);

    // The riddles keep their progress in the container's own settings.
    world.riddles.saveRiddleState("7", Riddle::State::solved);
    EXPECT_EQ(world.settings.app->riddles.value().at("7"), Riddle::State::solved);
    world.settings.app->riddles = {};

    const double before = platform::Date::now().timeIntervalSince1970;
    const double now = world.date().timeIntervalSince1970;
    EXPECT_GE(now, before);
    EXPECT_LE(now, platform::Date::now().timeIntervalSince1970);

    const auto original = world.date;
    world.date = [] { return platform::Date::fromTimeIntervalSince1970(42); };
    EXPECT_EQ(AppWorld::shared().date(), platform::Date::fromTimeIntervalSince1970(42));
    world.date = original;
}
