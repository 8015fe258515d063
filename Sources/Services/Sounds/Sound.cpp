#include "Sources/Services/Sounds/Sound.hpp"

namespace {

// The sound of one of the game's files, made once on first use.
template <const SoundFile& (*file)()>
const Sound& fileSound()
{
    static const Sound sound = Sound::file(file());
    return sound;
}

} // namespace

const Sound& Sound::ambient() { return fileSound<&SoundFile::ambient>(); }
const Sound& Sound::click() { return fileSound<&SoundFile::click>(); }
const Sound& Sound::successAlarm() { return fileSound<&SoundFile::successAlarm>(); }
const Sound& Sound::errorPitch() { return fileSound<&SoundFile::errorPitch>(); }
const Sound& Sound::applauses() { return fileSound<&SoundFile::applauses>(); }
const Sound& Sound::earned() { return fileSound<&SoundFile::earned>(); }
const Sound& Sound::completed() { return fileSound<&SoundFile::completed>(); }

const std::vector<Sound>& Sound::tapFeedback()
{
    static const std::vector<Sound> sounds { haptic(Haptic::Impact { Haptic::ImpactStyle::light }), click() };
    return sounds;
}

const std::vector<Sound>& Sound::toggleFeedback()
{
    static const std::vector<Sound> sounds { haptic(Haptic::Selection {}), click() };
    return sounds;
}

const std::vector<Sound>& Sound::successFeedback()
{
    static const std::vector<Sound> sounds { haptic(Haptic::Notification { Haptic::NotificationType::success }),
        successAlarm() };
    return sounds;
}

const std::vector<Sound>& Sound::failureFeedback()
{
    static const std::vector<Sound> sounds { haptic(Haptic::Impact { Haptic::ImpactStyle::medium }), errorPitch() };
    return sounds;
}
