#pragma once

// Decoded audio held in memory: interleaved 32-bit float samples in [-1, 1] at the
// file's own rate. Made once per player from the encoded data and then only read, so the
// mixing thread may share it without a lock.

#include "platform/foundation/Data.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct PCMAudio {
    int sampleRate = 0;
    int channels = 0;            // 1 or 2; wider files keep their first two channels
    std::vector<float> samples;  // frames × channels, interleaved

    std::size_t frameCount() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
    // The length of one pass, in seconds.
    double duration() const { return sampleRate > 0 ? static_cast<double>(frameCount()) / sampleRate : 0; }

    // Decodes a RIFF/WAVE file: integer PCM of 8, 16, 24 or 32 bits or 32-bit float, any
    // rate from 1 Hz to 384 kHz, one or more channels. Returns none, with the reason in
    // `reason` when given, for anything else: not a WAVE file, a compressed format, a
    // missing format or data chunk, chunk sizes that run past the end of the data, or no
    // whole frame at all. A data chunk cut short keeps its whole frames.
    static std::optional<PCMAudio> decodeWAV(const Data& data, std::string* reason = nullptr);
};

} // namespace platform
