#include "Sources/Services/Sounds/SoundService.hpp"

#include "Sources/Services/Settings/AppSettings.hpp"
#include "UtilsCore/Sources/SoftAssertion.hpp"
#include "UtilsCore/Sources/Utils/DebugLog.hpp"
#include "platform/foundation/NotificationCenter.hpp"
#include "platform/ui/app/UIApplication.hpp"

#include <charconv>

namespace {

constexpr double updateFadeSeconds = 0.5;

// The interruption type of the notification, when it carries a number.
std::optional<unsigned long> interruptionType(const platform::Notification& notification)
{
    const auto found = notification.userInfo.find(platform::AVAudioSession::interruptionTypeKey);
    if (found == notification.userInfo.end())
        return std::nullopt;
    const std::string& text = found->second;
    unsigned long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace

std::shared_ptr<SoundService> SoundService::create(std::shared_ptr<AppSettings> settings, Haptic haptic,
    std::shared_ptr<platform::AVAudioSession> session, AssetBundle bundle)
{
    return std::make_shared<SoundService>(Passkey {}, std::move(settings), std::move(haptic), std::move(session),
        std::move(bundle));
}

SoundService::SoundService(Passkey, std::shared_ptr<AppSettings> settings, Haptic haptic,
    std::shared_ptr<platform::AVAudioSession> session, AssetBundle bundle)
    : settings_(std::move(settings))
    , haptic_(std::move(haptic))
    , session_(std::move(session))
    , bundle_(std::move(bundle))
{
}

void SoundService::start()
{
    auto& center = platform::NotificationCenter::defaultCenter();
    const std::weak_ptr<SoundService> weak = weak_from_this();
    observers_.push_back(center.addObserver(platform::UIApplication::didBecomeActiveNotification, nullptr,
        [weak](const platform::Notification&) {
            if (auto service = weak.lock())
                service->configureSession();
        }));
    observers_.push_back(center.addObserver(platform::AVAudioSession::interruptionNotification, session_.get(),
        [weak](const platform::Notification& notification) {
            if (auto service = weak.lock())
                service->sessionInterruption(notification);
        }));
    disposeBag_ += settings_->sounds.projectedValue().subscribe([weak](const std::set<SoundType>&) {
        if (auto service = weak.lock())
            service->updatePlayers();
    });
    configureSession();
}

void SoundService::configureSession()
{
    try {
        session_->setCategory(platform::AVAudioSession::Category::ambient, platform::AVAudioSession::Mode::defaultMode);
        session_->setActive(true);
    } catch (const platform::Error& error) {
        debugLog(error.localizedDescription());
    }
}

bool SoundService::isEnabled(SoundType type) const { return settings_->sounds.value().contains(type); }

void SoundService::play(const Sound& sound)
{
    if (const auto* event = sound.hapticEvent()) {
        if (isEnabled(SoundType::vibration))
            haptic_.generateFeedbackForEvent(*event);
        return;
    }
    const SoundFile& file = *sound.soundFile();
    switch (file.type) {
    case SoundType::fx:
        if (isEnabled(SoundType::fx))
            player(file);
        break;
    case SoundType::music:
        player(file);  // made in any case; it waits paused while music is off
        break;
    case SoundType::vibration:
        break;
    }
}

void SoundService::play(const std::vector<Sound>& sounds)
{
    for (const auto& sound : sounds)
        play(sound);
}

std::shared_ptr<platform::AVAudioPlayer> SoundService::player(const SoundFile& file)
{
    // A missing file is reported like an unreadable one: the sound is skipped and the
    // game goes on.
    const auto data = file.asset.dataIfPresent(bundle_);
    std::optional<platform::Error> error;
    auto player = data ? platform::AVAudioPlayer::create(*data, &error) : nullptr;
    if (!player) {
        softAssertionFailure("failed to create audio player",
            data ? std::optional<std::string>() : "no data asset named " + file.asset.name);
        return nullptr;
    }
    players_[player] = file;
    player->setNumberOfLoops(file.loops ? -1 : 0);
    player->setDelegate(weak_from_this());
    player->setVolume(file.volume * volume_);
    bringInLine(*player, file);
    return player;
}

void SoundService::bringInLine(platform::AVAudioPlayer& player, const SoundFile& file) const
{
    const bool enabled = isEnabled(file.type);
    if (enabled == player.isPlaying())
        return;
    if (enabled)
        player.play();
    else
        player.pause();
}

void SoundService::updatePlayers()
{
    for (const auto& [player, file] : players_) {
        player->setVolume(file.volume * volume_, updateFadeSeconds);
        bringInLine(*player, file);
    }
}

void SoundService::pauseAll()
{
    for (const auto& [player, file] : players_)
        player->pause();
}

void SoundService::sessionInterruption(const platform::Notification& notification)
{
    const auto type = interruptionType(notification);
    if (!type)
        return;
    if (*type == static_cast<unsigned>(platform::AVAudioSession::InterruptionType::began))
        pauseAll();
    else
        updatePlayers();
}

void SoundService::audioPlayerDidFinishPlaying(platform::AVAudioPlayer& player, bool)
{
    // Keeps the player alive until this call is over, whoever calls it.
    const auto protector = player.shared_from_this();
    player.setDelegate({});
    player.stop();
    players_.erase(protector);
}
