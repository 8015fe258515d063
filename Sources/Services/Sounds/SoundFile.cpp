#include "Sources/Services/Sounds/SoundFile.hpp"

#include <algorithm>
#include <cstddef>

namespace {

// A file name as a template argument.
template <std::size_t size>
struct Name {
    constexpr Name(const char (&name)[size]) { std::copy_n(name, size, text); }
    char text[size];
};

// One of the game's files at full volume, made once on first use.
template <Name name, SoundType type = SoundType::fx, bool loops = false>
const SoundFile& madeOnce()
{
    static const SoundFile file { DataAsset { name.text }, type, 1.0f, loops };
    return file;
}

} // namespace

const SoundFile& SoundFile::ambient() { return madeOnce<"ambient", SoundType::music, true>(); }
const SoundFile& SoundFile::click() { return madeOnce<"click">(); }
const SoundFile& SoundFile::successAlarm() { return madeOnce<"success_alarm">(); }
const SoundFile& SoundFile::errorPitch() { return madeOnce<"error_pitch">(); }
const SoundFile& SoundFile::applauses() { return madeOnce<"applauses">(); }
const SoundFile& SoundFile::earned() { return madeOnce<"earned">(); }
const SoundFile& SoundFile::completed() { return madeOnce<"completed">(); }
const SoundFile& SoundFile::brush() { return madeOnce<"brush", SoundType::fx, true>(); }
