#include "Sources/Services/Sounds/SoundFile.hpp"

namespace {

SoundFile effect(const char* name) { return SoundFile { DataAsset { name }, SoundType::fx, 1.0f, false }; }

} // namespace

const SoundFile& SoundFile::ambient()
{
    static const SoundFile file { DataAsset { "ambient" }, SoundType::music, 1.0f, true };
    return file;
}

const SoundFile& SoundFile::click()
{
    static const SoundFile file = effect("click");
    return file;
}

const SoundFile& SoundFile::successAlarm()
{
    static const SoundFile file = effect("success_alarm");
    return file;
}

const SoundFile& SoundFile::errorPitch()
{
    static const SoundFile file = effect("error_pitch");
    return file;
}

const SoundFile& SoundFile::applauses()
{
    static const SoundFile file = effect("applauses");
    return file;
}

const SoundFile& SoundFile::earned()
{
    static const SoundFile file = effect("earned");
    return file;
}

const SoundFile& SoundFile::completed()
{
    static const SoundFile file = effect("completed");
    return file;
}

const SoundFile& SoundFile::brush()
{
    static const SoundFile file { DataAsset { "brush" }, SoundType::fx, 1.0f, true };
    return file;
}
