#pragma once

#include "Sources/Services/AppWorld/AppWorld.hpp"
#include "TovrinAnalytics/Sources/Analytics.hpp"
#include "platform/foundation/UserDefaults.hpp"
#include "tests/support/ScopedSoundService.hpp"

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

// The service container as a game test needs it, for the length of the test: analytics
// that records every plain event it is sent, a sound service that records haptics, remote
// settings from a relay the test sets, every sound kind on, and a fresh player (no riddle
// progress, no automatic-check choice, `hints` hints). Everything is put back at the end.
class GameWorldScope {
public:
    class RecordingAnalytics final : public Analytics {
    public:
        RecordingAnalytics()
            : Analytics(platform::UserDefaults::suite("game-tests-analytics"), {})
        {
        }
        void send(const AnalyticsEvent& event) override
        {
            if (const auto* plain = event.asPlain())
                events.push_back(*plain);
        }
        using Analytics::send;
        std::vector<AnalyticsEvent::Plain> events;
    };

    explicit GameWorldScope(int hints = 1, RemoteSettings remote = RemoteSettings {})
    {
        auto [relay, client] = RemoteSettingsClient<RemoteSettings>::relay(remote);
        remoteRelay = std::make_unique<platform::BehaviorRelay<RemoteSettings>>(relay);
        world.settings.remote = client;
        world.analytics = analytics;
        world.settings.app->sounds = { SoundType::fx, SoundType::music, SoundType::vibration };
        world.settings.app->hints = hints;
        world.settings.app->autocheckAnswer = std::nullopt;
        world.settings.app->riddles = Riddles::States {};
    }
    ~GameWorldScope()
    {
        world.settings.remote = previousRemote_;
        world.analytics = previousAnalytics_;
        world.sounds->players().clear();
        world.settings.app->riddles = Riddles::States {};
        world.settings.app->autocheckAnswer = std::nullopt;
    }
    GameWorldScope(const GameWorldScope&) = delete;
    GameWorldScope& operator=(const GameWorldScope&) = delete;

    // ---- what happened ----
    std::vector<std::string> eventNames() const
    {
        std::vector<std::string> names;
        for (const auto& event : analytics->events)
            names.push_back(event.name);
        return names;
    }
    std::size_t count(const std::string& event) const
    {
        const auto names = eventNames();
        return static_cast<std::size_t>(std::count(names.begin(), names.end(), event));
    }
    // The names of the sound files playing now.
    std::set<std::string> playingFiles() const
    {
        std::set<std::string> names;
        for (const auto& [player, file] : world.sounds->players())
            names.insert(file.asset.name);
        return names;
    }
    Riddle::State stateOf(const std::string& id) const { return world.riddles.stateOfRiddle(id); }

    // ---- changing the world ----
    void setRemote(RemoteSettings settings) const { remoteRelay->accept(std::move(settings)); }

    AppWorld& world = AppWorld::shared();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    ScopedSoundService sounds;
    std::unique_ptr<platform::BehaviorRelay<RemoteSettings>> remoteRelay;

private:
    RemoteSettingsClient<RemoteSettings> previousRemote_ = AppWorld::shared().settings.remote;
    std::shared_ptr<Analytics> previousAnalytics_ = AppWorld::shared().analytics;
};
