#pragma once

#include "Sources/Services/AppWorld/AppWorld.hpp"
#include "tests/support/RecordingOutsideClients.hpp"
#include "tests/support/ScopedSoundService.hpp"
#include "tests/support/ScriptedNotificationCenter.hpp"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The services a screen's test watches, installed before the service container is first
// reached: recorders for the outside clients (analytics events arrive there as
// "app-platform.logEvent Settings_Opened {}"), analytics switched on, a scripted
// notification centre, and a sound service whose haptics are recorded.
class SceneServices {
public:
    SceneServices()
    {
        platform::UNUserNotificationCenter::setCurrent(center);  // before the container is built
        sounds.emplace();
        AppWorld::shared().analytics->setEnabled(true);
    }
    ~SceneServices()
    {
        AppWorld::shared().analytics->setEnabled(false);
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
};
