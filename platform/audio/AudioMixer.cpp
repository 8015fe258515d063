#include "platform/audio/AudioMixer.hpp"

#include "platform/foundation/Printable.hpp"

#include <SDL.h>
#include <dlfcn.h>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace platform {

namespace {

void deviceCallback(void* mixer, Uint8* stream, int length)
{
    static_cast<AudioMixer*>(mixer)->mix(reinterpret_cast<float*>(stream),
        static_cast<std::size_t>(length) / (2 * sizeof(float)));
}

// ALSA, which SDL loads to look for a sound card, prints its own diagnostics on standard
// error while it looks (eight lines on a machine with no sound card at all); whether sound
// works is said once, below. Its error handler is set to one that says nothing, in the
// same library SDL loads (by the same name, so one copy in the process), which stays
// loaded from here on. Without ALSA there is nothing to quiet.
void sayNothing(const char*, int, const char*, int, const char*, ...) { }

void quietALSADiagnostics()
{
    using ErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
    static const bool done = [] {
        void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!alsa)
            return false;
        auto setHandler = reinterpret_cast<int (*)(ErrorHandler)>(dlsym(alsa, "snd_lib_error_set_handler"));
        if (!setHandler)
            return false;
        setHandler(&sayNothing);
        return true;
    }();
    (void)done;
}

// A machine without a sound device is no fault of the game's: one line on standard error,
// like the other parts of the desktop that may be missing, with SDL's reason.
void sayNoSound()
{
    std::fprintf(stderr, "riddles: no sound device (%s); the game plays on silently\n", printable(SDL_GetError()).c_str());
}

} // namespace

AudioMixer& AudioMixer::shared()
{
    static AudioMixer* mixer = new AudioMixer(Output::device);
    return *mixer;
}

AudioMixer::AudioMixer(Output output, int sampleRate)
    : output_(output)
    , sampleRate_(sampleRate)
{
}

AudioMixer::~AudioMixer()
{
    if (device_ != 0)
        SDL_CloseAudioDevice(device_);  // waits for a callback in progress
}

bool AudioMixer::hasDevice() const
{
    std::lock_guard lock(mutex_);
    return device_ != 0;
}

void AudioMixer::openDeviceOnce()
{
    if (output_ != Output::device || deviceTried_)
        return;
    deviceTried_ = true;
    quietALSADiagnostics();
    // Audio alone: the window backend starts the video subsystem by itself.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        sayNoSound();
        return;
    }
    SDL_AudioSpec wanted {};
    wanted.freq = sampleRate_;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = deviceCallback;
    wanted.userdata = this;
    SDL_AudioSpec obtained {};
    // No changes allowed: SDL converts to whatever the hardware wants.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device == 0) {
        sayNoSound();
        return;
    }
    {
        std::lock_guard lock(mutex_);
        device_ = device;
    }
    SDL_PauseAudioDevice(device, 0);
}

std::shared_ptr<AudioMixer::Voice> AudioMixer::makeVoice(std::shared_ptr<const PCMAudio> audio)
{
    return std::make_shared<Voice>(std::move(audio));
}

void AudioMixer::setPlaying(const std::shared_ptr<Voice>& voice, bool playing)
{
    if (playing)
        openDeviceOnce();
    std::lock_guard lock(mutex_);
    if (playing && voice->passes_ >= 0 && voice->passesDone_ >= voice->passes_) {
        // Played to its end earlier: start over.
        voice->passesDone_ = 0;
        voice->cursor_ = 0;
    }
    voice->playing_ = playing;
    const auto found = std::find(playing_.begin(), playing_.end(), voice);
    if (playing && found == playing_.end())
        playing_.push_back(voice);
    else if (!playing && found != playing_.end())
        playing_.erase(found);
}

void AudioMixer::rewind(const std::shared_ptr<Voice>& voice)
{
    std::lock_guard lock(mutex_);
    voice->cursor_ = 0;
    voice->passesDone_ = 0;
}

void AudioMixer::setNumberOfLoops(const std::shared_ptr<Voice>& voice, int numberOfLoops)
{
    std::lock_guard lock(mutex_);
    voice->passes_ = numberOfLoops < 0 ? -1 : numberOfLoops + 1;
}

void AudioMixer::setGain(const std::shared_ptr<Voice>& voice, float gain, double fadeSeconds)
{
    gain = std::isnan(gain) ? 0.0f : std::clamp(gain, 0.0f, 1.0f);
    const double fadeFrames = std::isfinite(fadeSeconds) ? fadeSeconds * sampleRate_ : 0;
    std::lock_guard lock(mutex_);
    voice->targetGain_ = gain;
    if (fadeFrames >= 1) {
        voice->gainStep_ = static_cast<float>((gain - voice->gain_) / fadeFrames);
    } else {
        voice->gain_ = gain;
        voice->gainStep_ = 0;
    }
}

void AudioMixer::remove(const std::shared_ptr<Voice>& voice)
{
    std::lock_guard lock(mutex_);
    voice->playing_ = false;
    std::erase(playing_, voice);
}

void AudioMixer::mix(float* stereo, std::size_t frames)
{
    std::fill(stereo, stereo + 2 * frames, 0.0f);
    std::lock_guard lock(mutex_);
    for (const auto& voice : playing_)
        mixVoice(*voice, stereo, frames);
    std::erase_if(playing_, [](const auto& voice) { return !voice->playing_; });
    for (std::size_t i = 0; i < 2 * frames; ++i)
        stereo[i] = std::clamp(stereo[i], -1.0f, 1.0f);
}

void AudioMixer::mixVoice(Voice& voice, float* stereo, std::size_t frames)
{
    const PCMAudio& audio = *voice.audio_;
    const std::size_t count = audio.frameCount();
    if (count == 0 || !voice.playing_) {
        voice.playing_ = false;
        return;
    }
    const double step = static_cast<double>(audio.sampleRate) / sampleRate_;
    const auto channels = static_cast<std::size_t>(audio.channels);
    for (std::size_t frame = 0; frame < frames; ++frame) {
        if (voice.gainStep_ != 0) {
            voice.gain_ += voice.gainStep_;
            if ((voice.gainStep_ > 0 && voice.gain_ >= voice.targetGain_)
                || (voice.gainStep_ < 0 && voice.gain_ <= voice.targetGain_)) {
                voice.gain_ = voice.targetGain_;
                voice.gainStep_ = 0;
            }
        }
        // Linear interpolation between this frame and the next (the first one again at
        // the end of a pass, so a loop joins without a click).
        const auto index = static_cast<std::size_t>(voice.cursor_);
        const auto fraction = static_cast<float>(voice.cursor_ - static_cast<double>(index));
        const std::size_t next = index + 1 < count ? index + 1 : 0;
        for (std::size_t side = 0; side < 2; ++side) {
            const std::size_t channel = std::min(side, channels - 1);
            const float a = audio.samples[index * channels + channel];
            const float b = audio.samples[next * channels + channel];
            stereo[2 * frame + side] += (a + (b - a) * fraction) * voice.gain_;
        }
        voice.cursor_ += step;
        if (voice.cursor_ >= static_cast<double>(count)) {
            // A sound shorter than one output step may wrap more than once.
            voice.passesDone_ += static_cast<int>(voice.cursor_ / static_cast<double>(count));
            voice.cursor_ = std::fmod(voice.cursor_, static_cast<double>(count));
            if (voice.passes_ >= 0 && voice.passesDone_ >= voice.passes_) {
                voice.cursor_ = 0;
                voice.playing_ = false;
                return;
            }
        }
    }
}

} // namespace platform
