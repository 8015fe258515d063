#pragma once

#include "Sources/Common/Controller/BaseViewController.hpp"
#include "Sources/Common/Model/Riddle/Riddle.hpp"
#include "Sources/Services/AppWorld/AppWorld.hpp"
#include "Sources/Services/Tweaks/Tweaks.hpp"
#include "tests/support/ControllerTestFixture.hpp"

#include <algorithm>
#include <set>

// A doodle answer of the category, for the hint popup.
inline Riddle::Answer doodleAnswer(Doodle doodle)
{
    DoodleAnswer answer;
    answer.doodle = doodle;
    return Riddle::Answer::doodle(std::move(answer));
}

// A plain screen in a phone-size window to present the game's popups on, with the
// service container's hint count, sound settings and players, and the debug tweaks, put
// back afterwards. Every sound kind is on, so a played effect shows in the players.
class PopupFixture : public ControllerTestFixture {
public:
    PopupFixture()
    {
        world.settings.app->sounds = std::set<SoundType> { SoundType::fx, SoundType::music, SoundType::vibration };
        window->setRootViewController(root);
        loop.runUntilIdle();
    }

    ~PopupFixture() override
    {
        world.settings.app->hints = originalHints;
        world.sounds->players().clear();
        Tweaks::store().reset();
        Tweaks::store().setEnabledForTesting(Tweaks::isEnabled());
    }

    // Rewarded videos end at once with a reward, without a video.
    static void skipRewardedVideos()
    {
        Tweaks::store().setEnabledForTesting(true);
        Tweaks::store().set(Tweaks::skipRewardedVideo, true);
    }

    int hints() const { return world.settings.app->hints.value(); }

    // How many "earned" effects are playing.
    long earnedSounds() const
    {
        return std::count_if(world.sounds->players().begin(), world.sounds->players().end(),
            [](const auto& entry) { return entry.second == SoundFile::earned(); });
    }

    AppWorld& world = AppWorld::shared();
    const int originalHints = world.settings.app->hints.value();
    std::shared_ptr<BaseViewController> root = BaseViewController::create();
};
