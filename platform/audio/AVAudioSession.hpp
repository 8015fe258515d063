#pragma once

// The process's audio session: how the game's sounds sit with other programs' sounds, and
// the source of interruption notifications.
//
// A desktop mixes every program's sound by itself, so the category, mode and activation
// are only recorded here; they never fail and change nothing that is heard. An
// interruption is posted to the default notification centre, with the session as its
// object and the type ("1" began, "0" ended) under interruptionTypeKey; the desktop has
// no phone calls or alarms that would interrupt the game, so only postInterruption()
// posts one. Main thread.

#include <memory>
#include <string>

namespace platform {

class AVAudioSession {
public:
    enum class Category { ambient, soloAmbient, playback };
    enum class Mode { defaultMode };
    enum class InterruptionType : unsigned { ended = 0, began = 1 };

    static constexpr const char* interruptionNotification = "AVAudioSessionInterruptionNotification";
    static constexpr const char* interruptionTypeKey = "AVAudioSessionInterruptionTypeKey";

    // The one session of the process, made on first use.
    static const std::shared_ptr<AVAudioSession>& sharedInstance();

    AVAudioSession() = default;
    AVAudioSession(const AVAudioSession&) = delete;
    AVAudioSession& operator=(const AVAudioSession&) = delete;

    // Throw platform::Error on failure (they do not fail on the desktop).
    void setCategory(Category category, Mode mode);
    void setActive(bool active);

    Category category() const { return category_; }
    Mode mode() const { return mode_; }
    bool isActive() const { return active_; }

    // Tells the observers of interruptionNotification that an interruption began or ended.
    void postInterruption(InterruptionType type) const;

private:
    Category category_ = Category::soloAmbient;
    Mode mode_ = Mode::defaultMode;
    bool active_ = false;
};

} // namespace platform
