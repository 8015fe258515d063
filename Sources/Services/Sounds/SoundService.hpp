#pragma once

// Every sound and haptic feedback of the game goes through this one service, which
// decides from the player's sound settings (AppSettings::sounds, read afresh at each
// decision) whether an entry is heard or felt:
//   - a haptic event only while `vibration` is enabled;
//   - an `fx` file only while `fx` is enabled (otherwise no player is made at all);
//   - a `music` file always gets a player, which plays while `music` is enabled and waits
//     paused otherwise, until updatePlayers() finds music enabled;
//   - a `vibration` file never plays.
// Each play of a file loads its data asset and makes a new player (players of the same
// file share its decoded samples while any of them lives); the service
// keeps every player it made in players() until the player finishes, so an effect that
// plays once is released when it ends, and a looping one lives until its owner ends it.
//
// The service volume multiplies every file's own volume; whoever changes it calls
// updatePlayers() next, which fades every player to its new level over half a second.
//
// Owned by the service container (AppWorld::sounds); the service is the players'
// delegate, held weakly by them. Main thread only: the screens, the game, the
// notification observers, the players' finish callbacks and the settings stream all
// arrive there.

#include "Sources/Catalogue/Assets/AssetBundle.hpp"
#include "Sources/Services/Sounds/Haptic.hpp"
#include "Sources/Services/Sounds/Sound.hpp"
#include "Sources/Services/Sounds/SoundFile.hpp"
#include "platform/audio/AVAudioPlayer.hpp"
#include "platform/audio/AVAudioSession.hpp"
#include "platform/foundation/Cancellable.hpp"
#include "platform/foundation/Notification.hpp"
#include "platform/rx/DisposeBag.hpp"

#include <memory>
#include <unordered_map>
#include <vector>

class AppSettings;

class SoundService final : public platform::AVAudioPlayerDelegate, public std::enable_shared_from_this<SoundService> {
    struct Passkey { };

public:
    // Each live player (by identity) and the file it plays.
    using Players = std::unordered_map<std::shared_ptr<platform::AVAudioPlayer>, SoundFile>;

    // ---- Creation ----
    // A service at volume 1 with no players. `settings` gives the enabled sound kinds;
    // sound files are read from `bundle`.
    static std::shared_ptr<SoundService> create(std::shared_ptr<AppSettings> settings, Haptic haptic = Haptic::live(),
        std::shared_ptr<platform::AVAudioSession> session = platform::AVAudioSession::sharedInstance(),
        AssetBundle bundle = AssetBundle::shared());

    SoundService(Passkey, std::shared_ptr<AppSettings> settings, Haptic haptic,
        std::shared_ptr<platform::AVAudioSession> session, AssetBundle bundle);
    SoundService(const SoundService&) = delete;
    SoundService& operator=(const SoundService&) = delete;

    // ---- Start-up ----
    // Once, at start: observes the application becoming active (configureSession) and the
    // session's interruptions, follows the sound settings (updatePlayers on every value),
    // then configures the session.
    void start();
    // Ambient category, default mode, then activation; a failure is only logged.
    void configureSession();

    // ---- Playing ----
    // Plays the sound under the settings (see the top of this file).
    void play(const Sound& sound);
    // Plays each entry in order, each under the settings read anew; an entry that cannot
    // be played does not stop the others.
    void play(const std::vector<Sound>& sounds);
    // Makes, registers and returns a player of the file: endless when the file loops,
    // this service as its delegate, volume = the file's volume × the service volume,
    // playing exactly when the file's kind is enabled. None, with the soft assertion
    // "failed to create audio player", when the file is missing or cannot be decoded;
    // nothing is registered then. The caller may keep and drive the player; to end it
    // early it does what audioPlayerDidFinishPlaying does (or calls it).
    std::shared_ptr<platform::AVAudioPlayer> player(const SoundFile& file);

    // ---- Players ----
    // Fades every player to its file's volume × the service volume over 0.5 s, and
    // plays or pauses it by whether its kind is enabled now.
    void updatePlayers();
    // Pauses every player; they stay registered.
    void pauseAll();
    Players& players() { return players_; }
    const Players& players() const { return players_; }

    // ---- Volume ----
    // The factor applied to every file's volume, 1 at first. Setting it touches no player.
    float volume() const { return volume_; }
    void setVolume(float volume) { volume_ = volume; }

    // ---- Callbacks ----
    // The session's interruption: type 1 (began) pauses every player, any other number
    // (ended) brings them back in line with the settings; a notification without a
    // numeric type is ignored.
    void sessionInterruption(const platform::Notification& notification);
    // Clears the player's delegate, stops it and releases it from players().
    void audioPlayerDidFinishPlaying(platform::AVAudioPlayer& player, bool successfully) override;

private:
    bool isEnabled(SoundType type) const;
    void bringInLine(platform::AVAudioPlayer& player, const SoundFile& file) const;

    std::shared_ptr<AppSettings> settings_;
    Haptic haptic_;
    std::shared_ptr<platform::AVAudioSession> session_;
    AssetBundle bundle_;
    float volume_ = 1;
    Players players_;
    std::vector<platform::Cancellable> observers_;
    platform::DisposeBag disposeBag_;
};
