/*
 * Turns the bytes of a RIFF/WAVE file into float samples. One walk over the chunks picks up the
 * format fields and the place of the sample data; the checks after it settle that sampleAt can
 * read that format, and only then are frames converted. The small read helpers check no bounds, so
 * the decoder makes sure of the bytes before it calls them. Every refusal leaves through
 * failure().
 */
#include "platform/audio/PCMAudio.hpp"

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <cstring>

namespace platform {

namespace {

// Builds the value from little-endian bytes whatever the host's byte order: 44 AC 00 00 (hex)
// gives 44100. Four bytes must be there from `at`.
std::uint32_t readU32(const Data& data, std::size_t at)
{
    return static_cast<std::uint32_t>(data[at]) | static_cast<std::uint32_t>(data[at + 1]) << 8
        | static_cast<std::uint32_t>(data[at + 2]) << 16 | static_cast<std::uint32_t>(data[at + 3]) << 24;
}

std::uint16_t readU16(const Data& data, std::size_t at)
{
    return static_cast<std::uint16_t>(data[at] | data[at + 1] << 8);
}

bool hasTag(const Data& data, std::size_t at, const char* tag)
{
    // Exactly four bytes are compared, so a shorter name needs its trailing space, as in "fmt ".
    return std::memcmp(data.data() + at, tag, 4) == 0;
}

constexpr std::uint16_t formatPCM = 1;
constexpr std::uint16_t formatFloat = 3;
constexpr std::uint16_t formatExtensible = 0xFFFE;

// One sample at `at`, as a float in [-1, 1].
float sampleAt(const Data& data, std::size_t at, std::uint16_t format, int bits)
{
    if (format == formatFloat) {
        const std::uint32_t word = readU32(data, at);
        float value;
        std::memcpy(&value, &word, sizeof value);
        // std::clamp would hand a NaN on unchanged, so anything not finite becomes silence first.
        return std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
    }
    switch (bits) {
    case 8:
        // 8-bit samples are unsigned with silence at 128: 0 gives -1 and 255 gives 0.9921875.
        return (static_cast<int>(data[at]) - 128) / 128.0f;
    case 16:
        return static_cast<std::int16_t>(readU16(data, at)) / 32768.0f;
    case 24: {
        // The three bytes fill the top of the word, so the sample's own sign bit becomes the
        // word's and the 32-bit divisor fits: bytes 00 00 80 (hex) give -1.
        const std::int32_t value = static_cast<std::int32_t>(
            static_cast<std::uint32_t>(data[at]) << 8 | static_cast<std::uint32_t>(data[at + 1]) << 16
            | static_cast<std::uint32_t>(data[at + 2]) << 24);
        return static_cast<float>(value / 2147483648.0);
    }
    default:
        return static_cast<float>(static_cast<std::int32_t>(readU32(data, at)) / 2147483648.0);
    }
}

std::optional<PCMAudio> failure(std::string* reason, const char* text)
{
    if (reason)
        *reason = text;
    return std::nullopt;
}

} // namespace

std::optional<PCMAudio> PCMAudio::decodeWAV(const Data& data, std::string* reason)
{
    if (data.size() < 12 || !hasTag(data, 0, "RIFF") || !hasTag(data, 8, "WAVE"))
        return failure(reason, "not a WAVE file");

    std::uint16_t format = 0, channels = 0, blockAlign = 0, bits = 0;
    std::uint32_t rate = 0;
    bool haveFormat = false;
    std::size_t dataStart = 0, dataSize = 0;
    bool haveData = false;

    // Chunks follow one another, each padded to an even length.
    std::size_t at = 12;
    // The bound keeps the eight header bytes readable and the subtraction for `available` from
    // wrapping below zero. The walk ends at the first data chunk.
    while (at + 8 <= data.size() && !haveData) {
        const std::size_t size = readU32(data, at + 4);
        const std::size_t body = at + 8;
        const std::size_t available = data.size() - body;
        if (hasTag(data, at, "fmt ")) {
            if (size < 16 || size > available)
                return failure(reason, "the format chunk is cut short");
            format = readU16(data, body);
            channels = readU16(data, body + 2);
            rate = readU32(data, body + 4);
            blockAlign = readU16(data, body + 12);
            bits = readU16(data, body + 14);
            if (format == formatExtensible) {
                // The sub-format lies at bytes 24 and 25 of the body, beyond the 16 bytes checked
                // above.
                if (size < 40)
                    return failure(reason, "the format chunk is cut short");
                format = readU16(data, body + 24);  // the sub-format's leading code
            }
            haveFormat = true;
        } else if (hasTag(data, at, "data")) {
            if (!haveFormat)
                return failure(reason, "the data chunk comes before the format chunk");
            dataStart = body;
            dataSize = std::min(size, available);  // a file cut short keeps what it has
            haveData = true;
        } else if (size > available) {
            return failure(reason, "a chunk runs past the end of the file");
        }
        // A body of 5 bytes moves on by 8 + 5 + 1 = 14.
        at = body + size + (size & 1);
    }
    if (!haveFormat)
        return failure(reason, "no format chunk");
    if (!haveData)
        return failure(reason, "no data chunk");
    const bool integer = format == formatPCM && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    const bool floating = format == formatFloat && bits == 32;
    if (!integer && !floating)
        return failure(reason, "not uncompressed PCM");
    // The block size must match exactly, 2 * (16 / 8) = 4 for 16-bit stereo. This also rules out a
    // zero divisor below and keeps each sample inside its frame.
    if (channels == 0 || rate == 0 || rate > 384000 || blockAlign != channels * (bits / 8))
        return failure(reason, "an inconsistent format");

    // Rounds down to whole frames: 10 bytes in blocks of 4 give 2 frames, and the last 2 bytes are
    // dropped.
    const std::size_t frames = dataSize / blockAlign;
    if (frames == 0)
        return failure(reason, "no audio frames");

    PCMAudio audio;
    audio.sampleRate = static_cast<int>(rate);
    audio.channels = std::min<int>(channels, 2);
    audio.samples.resize(frames * static_cast<std::size_t>(audio.channels));
    const std::size_t bytesPerSample = bits / 8;
    for (std::size_t frame = 0; frame < frames; ++frame) {
        // Steps by the file's full block, not by the channels kept, so further channels are
        // skipped.
        const std::size_t frameStart = dataStart + frame * blockAlign;
        for (int channel = 0; channel < audio.channels; ++channel)
            audio.samples[frame * static_cast<std::size_t>(audio.channels) + static_cast<std::size_t>(channel)] =
                sampleAt(data, frameStart + static_cast<std::size_t>(channel) * bytesPerSample, format, bits);
    }
    return audio;
}

} // namespace platform
