#include "Sources/Services/Sounds/Sound.hpp"

const Sound& Sound::ambient()
{
    static const Sound sound = file(SoundFile::ambient());
    return sound;
}

const Sound& Sound::click()
{
    static const Sound sound = file(SoundFile::click());
    return sound;
}

const Sound& Sound::successAlarm()
{
    static const Sound sound = file(SoundFile::successAlarm());
    return sound;
}

const Sound& Sound::errorPitch()
{
    static const Sound sound = file(SoundFile::errorPitch());
    return sound;
}

const Sound& Sound::applauses()
{
    static const Sound sound = file(SoundFile::applauses());
    return sound;
}

const Sound& Sound::earned()
{
    static const Sound sound = file(SoundFile::earned());
    return sound;
}

const Sound& Sound::completed()
{
    static const Sound sound = file(SoundFile::completed());
    return sound;
}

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
