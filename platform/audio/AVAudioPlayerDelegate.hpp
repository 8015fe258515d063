#pragma once

namespace platform {

class AVAudioPlayer;

// Hears when a player reaches its end. Called on the main loop, after the player has
// stopped and gone back to the start; `successfully` is false when the sound could not
// be played out to the end (it never is here: a silent player still plays its time).
class AVAudioPlayerDelegate {
public:
    virtual ~AVAudioPlayerDelegate() = default;
    virtual void audioPlayerDidFinishPlaying(AVAudioPlayer& player, bool successfully) = 0;
};

} // namespace platform
