#pragma once

// One sound file of the game: the data asset that holds it, the setting that governs it,
// its own volume (multiplied by the sound service's volume) and whether it repeats
// without end. Equal and hashed member by member.

#include "Sources/Catalogue/Assets/DataAsset.hpp"
#include "Sources/Services/Sounds/SoundType.hpp"

#include <cstddef>
#include <functional>

struct SoundFile {
    DataAsset asset;
    SoundType type = SoundType::fx;  // fx or music; a vibration file is never played
    float volume = 1;
    bool loops = false;

    // ---- The game's files, each made once on first use ----
    static const SoundFile& ambient();       // the background music, looping
    static const SoundFile& click();         // a tap
    static const SoundFile& successAlarm();  // a riddle solved
    static const SoundFile& errorPitch();    // a wrong answer
    static const SoundFile& applauses();     // the win screen
    static const SoundFile& earned();        // hints earned from a video
    static const SoundFile& completed();     // a hint or a skip spent
    static const SoundFile& brush();         // the pencil while drawing, looping

    friend bool operator==(const SoundFile&, const SoundFile&) = default;
};

template <>
struct std::hash<SoundFile> {
    std::size_t operator()(const SoundFile& file) const noexcept
    {
        std::size_t hash = std::hash<DataAsset>()(file.asset);
        hash = hash * 31 + static_cast<std::size_t>(file.type);
        hash = hash * 31 + std::hash<float>()(file.volume);
        return hash * 31 + (file.loops ? 1 : 0);
    }
};
