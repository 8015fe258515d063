#include "platform/audio/AVAudioPlayer.hpp"

#include "platform/runloop/RunLoop.hpp"
#include "platform/runloop/Timer.hpp"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <string_view>
#include <unordered_map>

namespace platform {

namespace {

// A decoded file kept with the bytes it came from, so that a hit is checked byte for byte.
struct DecodedSound {
    Data bytes;
    PCMAudio audio;
};

std::mutex decodedSoundsMutex;
// By a hash of the bytes; entries die with their last player.
std::unordered_multimap<std::size_t, std::weak_ptr<const DecodedSound>> decodedSounds;

// The decoded audio of the bytes, shared with every live player of the same bytes: a
// screen kept on the navigation stack keeps its last player, and a decoded sound is many
// times its file.
std::shared_ptr<const PCMAudio> decodeShared(const Data& data, std::string& reason)
{
    const auto key = std::hash<std::string_view> {}(
        std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
    std::lock_guard lock(decodedSoundsMutex);
    std::erase_if(decodedSounds, [](const auto& entry) { return entry.second.expired(); });
    const auto [first, last] = decodedSounds.equal_range(key);
    for (auto it = first; it != last; ++it) {
        if (auto sound = it->second.lock(); sound && sound->bytes == data)
            return std::shared_ptr<const PCMAudio>(sound, &sound->audio);
    }
    auto audio = PCMAudio::decodeWAV(data, &reason);
    if (!audio)
        return nullptr;
    auto sound = std::make_shared<const DecodedSound>(DecodedSound { data, std::move(*audio) });
    decodedSounds.emplace(key, sound);
    return std::shared_ptr<const PCMAudio>(sound, &sound->audio);
}

} // namespace

std::shared_ptr<AVAudioPlayer> AVAudioPlayer::create(const Data& data, std::optional<Error>* error)
{
    return create(data, AudioMixer::shared(), error);
}

std::shared_ptr<AVAudioPlayer> AVAudioPlayer::create(const Data& data, AudioMixer& mixer, std::optional<Error>* error)
{
    std::string reason;
    auto audio = decodeShared(data, reason);
    if (!audio) {
        if (error)
            *error = Error(errorDomain, 1954115647 /* 'typ?': a file type it cannot read */,
                { { Error::localizedDescriptionKey, "The audio data cannot be played: " + reason + "." } });
        return nullptr;
    }
    return std::make_shared<AVAudioPlayer>(Passkey {}, mixer, std::move(audio));
}

AVAudioPlayer::AVAudioPlayer(Passkey, AudioMixer& mixer, std::shared_ptr<const PCMAudio> audio)
    : mixer_(mixer)
    , audio_(audio)
    , duration_(audio->duration())
{
    voice_ = mixer_.makeVoice(std::move(audio));
    mixer_.setNumberOfLoops(voice_, numberOfLoops_);
}

AVAudioPlayer::~AVAudioPlayer() { mixer_.remove(voice_); }

bool AVAudioPlayer::play()
{
    if (playing_)
        return true;
    playing_ = true;
    startedAt_ = RunLoop::main().now();
    mixer_.setPlaying(voice_, true);
    scheduleFinish();
    return true;
}

void AVAudioPlayer::pause()
{
    if (!playing_)
        return;
    elapsedBeforeStart_ = elapsed();
    playing_ = false;
    finishTimer_.reset();
    mixer_.setPlaying(voice_, false);
}

void AVAudioPlayer::stop() { pause(); }

void AVAudioPlayer::setNumberOfLoops(int numberOfLoops)
{
    numberOfLoops_ = std::max(numberOfLoops, -1);
    mixer_.setNumberOfLoops(voice_, numberOfLoops_);
    if (playing_)
        scheduleFinish();
}

void AVAudioPlayer::setVolume(float volume) { setVolume(volume, 0); }

void AVAudioPlayer::setVolume(float volume, double fadeDuration)
{
    if (std::isnan(volume))
        return;
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    mixer_.setGain(voice_, volume_, fadeDuration);
}

double AVAudioPlayer::currentTime() const
{
    if (duration_ <= 0)
        return 0;
    return std::fmod(std::chrono::duration<double>(elapsed()).count(), duration_);
}

Duration AVAudioPlayer::elapsed() const
{
    return playing_ ? elapsedBeforeStart_ + (RunLoop::main().now() - startedAt_) : elapsedBeforeStart_;
}

void AVAudioPlayer::scheduleFinish()
{
    finishTimer_.reset();
    if (numberOfLoops_ < 0)
        return;  // endless: never finishes
    const Duration total = durationFromSeconds(duration_ * (numberOfLoops_ + 1));
    const Duration remaining = std::max(total - elapsed(), Duration::zero());
    finishTimer_ = Timer::create(remaining, Timer::Repeat::once, [weak = weak_from_this()](Timer&) {
        if (auto player = weak.lock())
            player->finish();
    });
    RunLoop::main().add(finishTimer_, RunLoop::Mode::common);
}

void AVAudioPlayer::finish()
{
    // The delegate may drop the last other reference to this player.
    const auto protector = shared_from_this();
    playing_ = false;
    elapsedBeforeStart_ = Duration::zero();
    finishTimer_.reset();
    mixer_.setPlaying(voice_, false);
    mixer_.rewind(voice_);
    if (auto delegate = delegate_.lock())
        delegate->audioPlayerDidFinishPlaying(*this, true);
}

} // namespace platform
