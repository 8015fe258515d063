#pragma once

// Plays one sound from its encoded data (WAV) through the process's audio mixer.
//
// Time: the player keeps its own clock on the main run loop (RunLoop::main()), not the
// sound device's, so it behaves the same with no sound device at all and tests drive it
// with the virtual clock. When the last pass ends, a one-shot timer on the main loop
// (in the common mode, so it also fires while the user drags) stops the player, sets it
// back to the start and tells the delegate.
//
// Ownership: made by create() and held in a shared_ptr; the delegate is held weakly.
// Destroying the player silences it. Main thread only.

#include "platform/audio/AVAudioPlayerDelegate.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/foundation/Data.hpp"
#include "platform/foundation/Error.hpp"
#include "platform/runloop/Clock.hpp"

#include <memory>
#include <optional>

namespace platform {

class Timer;

class AVAudioPlayer : public std::enable_shared_from_this<AVAudioPlayer> {
    struct Passkey { };

public:
    // The domain of the error of data that cannot be decoded.
    static constexpr const char* errorDomain = "AVAudioPlayer";

    // ---- Creation ----
    // A player of the data, stopped at its start, one pass, volume 1. None when the data
    // cannot be decoded; `error` then receives why. Players of the same bytes share one
    // decoded copy while any of them lives.
    static std::shared_ptr<AVAudioPlayer> create(const Data& data, std::optional<Error>* error = nullptr);
    // The same over a given mixer (tests use one without a device).
    static std::shared_ptr<AVAudioPlayer> create(const Data& data, AudioMixer& mixer,
        std::optional<Error>* error = nullptr);

    AVAudioPlayer(Passkey, AudioMixer& mixer, std::shared_ptr<const PCMAudio> audio);
    ~AVAudioPlayer();
    AVAudioPlayer(const AVAudioPlayer&) = delete;
    AVAudioPlayer& operator=(const AVAudioPlayer&) = delete;

    // ---- Playback ----
    // Starts or resumes; true (the player can always play).
    bool play();
    // Holds the position; play() resumes from it.
    void pause();
    // Stops playing; the position is kept, as after pause().
    void stop();
    bool isPlaying() const { return playing_; }

    // ---- Settings ----
    // How many times to repeat after the first pass; -1 (any negative) repeats for ever.
    int numberOfLoops() const { return numberOfLoops_; }
    void setNumberOfLoops(int numberOfLoops);
    // 0...1 (clamped; NaN leaves it as it was).
    float volume() const { return volume_; }
    void setVolume(float volume);
    // Moves the sound to `volume` over `fadeDuration` seconds; volume() answers the new
    // value at once.
    void setVolume(float volume, double fadeDuration);

    // ---- Position ----
    // The length of one pass and the position in the current pass, in seconds.
    double duration() const { return duration_; }
    double currentTime() const;
    // The decoded sound it plays.
    const PCMAudio& audio() const { return *audio_; }

    // ---- Delegate ----
    std::weak_ptr<AVAudioPlayerDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<AVAudioPlayerDelegate> delegate) { delegate_ = std::move(delegate); }

private:
    // Time played since the start of the first pass.
    Duration elapsed() const;
    void scheduleFinish();
    void finish();

    AudioMixer& mixer_;
    std::shared_ptr<const PCMAudio> audio_;
    std::shared_ptr<AudioMixer::Voice> voice_;
    double duration_;
    int numberOfLoops_ = 0;
    float volume_ = 1;
    bool playing_ = false;
    Duration elapsedBeforeStart_ {};
    Clock::time_point startedAt_ {};
    std::shared_ptr<Timer> finishTimer_;
    std::weak_ptr<AVAudioPlayerDelegate> delegate_;
};

} // namespace platform
