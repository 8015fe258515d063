#pragma once

#include "Sources/Services/AppWorld/AppWorld.hpp"
#include "tests/support/RecordingOutsideClients.hpp"
#include "tests/support/ScopedSoundService.hpp"
#include "tests/support/ScriptedNotificationCenter.hpp"

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

// The services a screen's test watches: recorders for the outside clients (analytics
// events arrive there as "app-platform.logEvent Settings_Opened {}"), analytics switched
// on, a scripted notification centre, a sound service whose haptics are recorded, and a
// player whose sound settings are fresh (every kind on, no automatic-check choice). The
// container is made once per process, whichever test reaches it first, so its notification
// client is pointed at the scripted centre here, and everything is put back at the end:
// a case passes alike in a process of its own and after others in one process.
class SceneServices {
public:
    SceneServices()
    {
        platform::UNUserNotificationCenter::setCurrent(center);  // for a container not built yet
        auto& world = AppWorld::shared();
        previousNotifications_ = world.notifications;
        world.notifications = NotificationsClient::live(platform::UserDefaults::standard(), center);
        previousSounds_ = world.settings.app->sounds.value();
        previousAutocheck_ = world.settings.app->autocheckAnswer.value();
        world.settings.app->sounds = { SoundType::fx, SoundType::music, SoundType::vibration };
        world.settings.app->autocheckAnswer = std::nullopt;
        sounds.emplace();
        world.analytics->setEnabled(true);
    }
    ~SceneServices()
    {
        auto& world = AppWorld::shared();
        world.analytics->setEnabled(false);
        world.settings.app->sounds = previousSounds_;
        world.settings.app->autocheckAnswer = previousAutocheck_;
        world.notifications = *previousNotifications_;
        platform::UNUserNotificationCenter::setCurrent(nullptr);
    }
    SceneServices(const SceneServices&) = delete;
    SceneServices& operator=(const SceneServices&) = delete;

    // The analytics events sent so far, as "Name {Key=Value}" with blanks as "_".
    std::vector<std::string> events() const
    {
        static const std::string prefix = "app-platform.logEvent ";
        std::vector<std::string> found;
        for (const auto& call : clients.calls())
            if (call.starts_with(prefix))
                found.push_back(call.substr(prefix.size()));
        return found;
    }
    std::size_t count(const std::string& event) const
    {
        const auto all = events();
        return static_cast<std::size_t>(std::count(all.begin(), all.end(), event));
    }

    RecordingOutsideClients clients;
    std::shared_ptr<ScriptedNotificationCenter> center = std::make_shared<ScriptedNotificationCenter>();
    std::optional<ScopedSoundService> sounds;

private:
    std::optional<NotificationsClient> previousNotifications_;
    std::set<SoundType> previousSounds_;
    std::optional<bool> previousAutocheck_;
};
