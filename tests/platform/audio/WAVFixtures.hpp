#pragma once

#include "platform/foundation/Data.hpp"

#include <cstdint>
#include <string>
#include <vector>

// Builds WAV files byte by byte for the decoder and player tests.
namespace wav_fixtures {

inline void appendU32(platform::Data& data, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        data.push_back(static_cast<std::uint8_t>(value >> shift));
}

inline void appendU16(platform::Data& data, std::uint16_t value)
{
    data.push_back(static_cast<std::uint8_t>(value));
    data.push_back(static_cast<std::uint8_t>(value >> 8));
}

inline void appendTag(platform::Data& data, const char* tag) { data.insert(data.end(), tag, tag + 4); }

struct Format {
    std::uint16_t code = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 22050;
    std::uint16_t bits = 16;
    std::uint16_t blockAlign = 2;
};

inline platform::Data chunk(const char* tag, const platform::Data& body, std::uint32_t declaredSize)
{
    platform::Data data;
    appendTag(data, tag);
    appendU32(data, declaredSize);
    data.insert(data.end(), body.begin(), body.end());
    if (body.size() % 2 == 1 && declaredSize == body.size())
        data.push_back(0);
    return data;
}

inline platform::Data chunk(const char* tag, const platform::Data& body)
{
    return chunk(tag, body, static_cast<std::uint32_t>(body.size()));
}

inline platform::Data formatChunk(const Format& format)
{
    platform::Data body;
    appendU16(body, format.code);
    appendU16(body, format.channels);
    appendU32(body, format.rate);
    appendU32(body, format.rate * format.blockAlign);
    appendU16(body, format.blockAlign);
    appendU16(body, format.bits);
    return chunk("fmt ", body);
}

inline platform::Data riff(const std::vector<platform::Data>& chunks)
{
    platform::Data data;
    appendTag(data, "RIFF");
    std::uint32_t size = 4;
    for (const auto& part : chunks)
        size += static_cast<std::uint32_t>(part.size());
    appendU32(data, size);
    appendTag(data, "WAVE");
    for (const auto& part : chunks)
        data.insert(data.end(), part.begin(), part.end());
    return data;
}

inline platform::Data samples16(const std::vector<std::int16_t>& samples)
{
    platform::Data body;
    for (auto sample : samples)
        appendU16(body, static_cast<std::uint16_t>(sample));
    return body;
}

// Mono 16-bit at `rate` with `frames` frames of a constant level.
inline platform::Data constantTone(std::uint32_t rate, std::size_t frames, std::int16_t level = 16384)
{
    return riff({ formatChunk(Format { 1, 1, rate, 16, 2 }),
        chunk("data", samples16(std::vector<std::int16_t>(frames, level))) });
}

} // namespace wav_fixtures
