#pragma once

// What a caller asks the sound service for: a haptic feedback or a sound file. Presets
// are lists of two, the haptic first and the file second. Equal and hashed member by
// member; a haptic never equals a file.

#include "Sources/Services/Sounds/Haptic.hpp"
#include "Sources/Services/Sounds/SoundFile.hpp"

#include <cstddef>
#include <functional>
#include <variant>
#include <vector>

struct Sound {
    std::variant<Haptic::Event, SoundFile> value;

    // ---- Creation ----
    static Sound haptic(Haptic::Event event) { return Sound { std::move(event) }; }
    static Sound file(SoundFile file) { return Sound { std::move(file) }; }

    // ---- Reading ----
    const Haptic::Event* hapticEvent() const { return std::get_if<Haptic::Event>(&value); }
    const SoundFile* soundFile() const { return std::get_if<SoundFile>(&value); }

    // ---- The game's sounds, each made once on first use ----
    static const Sound& ambient();
    static const Sound& click();
    static const Sound& successAlarm();
    static const Sound& errorPitch();
    static const Sound& applauses();
    static const Sound& earned();
    static const Sound& completed();

    // ---- Presets ----
    static const std::vector<Sound>& tapFeedback();      // light impact, click
    static const std::vector<Sound>& toggleFeedback();   // selection, click
    static const std::vector<Sound>& successFeedback();  // success notification, success alarm
    static const std::vector<Sound>& failureFeedback();  // medium impact, error pitch

    friend bool operator==(const Sound&, const Sound&) = default;
};

template <>
struct std::hash<Sound> {
    std::size_t operator()(const Sound& sound) const noexcept
    {
        if (const auto* file = sound.soundFile())
            return std::hash<SoundFile>()(*file) * 2 + 1;
        return hashValue(*sound.hapticEvent()) * 2;
    }
};
