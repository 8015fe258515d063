#pragma once

#include "Sources/Services/AppWorld/AppWorld.hpp"

#include <functional>
#include <memory>
#include <vector>

// Puts a sound service whose haptics are recorded into the service container for the
// length of a test (the previous one comes back at the end), so that a test sees what a
// control asked to be felt, and when. The sounds themselves play as usual, under the
// container's settings.
class ScopedSoundService {
public:
    // `onHaptic` runs for each haptic event, after it has been recorded.
    explicit ScopedSoundService(std::function<void(const Haptic::Event&)> onHaptic = nullptr)
        : previous_(AppWorld::shared().sounds)
    {
        AppWorld::shared().sounds = SoundService::create(AppWorld::shared().settings.app,
            Haptic { [this, onHaptic = std::move(onHaptic)](const Haptic::Event& event) {
                haptics.push_back(event);
                if (onHaptic)
                    onHaptic(event);
            } });
    }
    ~ScopedSoundService() { AppWorld::shared().sounds = previous_; }
    ScopedSoundService(const ScopedSoundService&) = delete;
    ScopedSoundService& operator=(const ScopedSoundService&) = delete;

    SoundService& service() const { return *AppWorld::shared().sounds; }

    std::vector<Haptic::Event> haptics;

private:
    std::shared_ptr<SoundService> previous_;
};
