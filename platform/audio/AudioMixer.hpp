#pragma once

// The one audio output of the process: every playing player is a voice of this mixer,
// and the mixer adds the voices into one stereo stream for the sound device.
//
// The device (SDL's audio, 32-bit float stereo) is opened the first time a voice starts.
// When no device can be opened (no sound card, a build machine) the mixer says so in one
// line on standard error (the sound libraries' own diagnostics are kept quiet) and stays
// silent; the players keep their own time on the main loop, so everything above them
// behaves the same with or without sound.
//
// Threads: voices are made and changed on the main thread; the device's thread calls
// mix(). One lock guards the voices; it is held only for the length of one call.

#include "platform/audio/PCMAudio.hpp"

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {

class AudioMixer {
public:
    enum class Output {
        device,  // opens the sound device on first use
        none,    // never opens anything; mix() is called by whoever wants the samples
    };

    // One sound being played: where it is in its audio, how many passes it has left and
    // how loud it is. Changed only through the mixer.
    class Voice {
    public:
        explicit Voice(std::shared_ptr<const PCMAudio> audio)
            : audio_(std::move(audio))
        {
        }

    private:
        friend class AudioMixer;

        std::shared_ptr<const PCMAudio> audio_;
        double cursor_ = 0;         // in frames of the audio
        int passes_ = 1;            // how many times to play it; -1 for ever
        int passesDone_ = 0;
        float gain_ = 1;
        float targetGain_ = 1;
        float gainStep_ = 0;        // per output frame, while fading
        bool playing_ = false;
    };

    // ---- Creation ----
    // The process's mixer over the sound device, made on first use and never destroyed
    // (players may outlive any static that would own it).
    static AudioMixer& shared();

    explicit AudioMixer(Output output, int sampleRate = 44100);
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    int sampleRate() const { return sampleRate_; }
    // True while a sound device is open.
    bool hasDevice() const;

    // ---- Voices (main thread) ----
    std::shared_ptr<Voice> makeVoice(std::shared_ptr<const PCMAudio> audio);
    // Starts or pauses; a voice resumes where it was paused.
    void setPlaying(const std::shared_ptr<Voice>& voice, bool playing);
    // Back to the start of the first pass.
    void rewind(const std::shared_ptr<Voice>& voice);
    // How many passes in all: `numberOfLoops` + 1, or for ever when it is negative.
    void setNumberOfLoops(const std::shared_ptr<Voice>& voice, int numberOfLoops);
    // Moves to `gain` (0...1) over `fadeSeconds` of output; at once when 0.
    void setGain(const std::shared_ptr<Voice>& voice, float gain, double fadeSeconds = 0);
    // Stops the voice and forgets it.
    void remove(const std::shared_ptr<Voice>& voice);

    // ---- Output (any thread) ----
    // Writes `frames` stereo frames (left, right interleaved) of the sum of the playing
    // voices, clipped to [-1, 1]. A voice that plays its last pass to the end stops.
    void mix(float* stereo, std::size_t frames);

private:
    void openDeviceOnce();
    void mixVoice(Voice& voice, float* stereo, std::size_t frames);

    const Output output_;
    const int sampleRate_;
    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<Voice>> playing_;
    bool deviceTried_ = false;
    unsigned device_ = 0;
};

} // namespace platform
