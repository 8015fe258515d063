#include "platform/audio/PCMAudio.hpp"
#include "tests/platform/audio/WAVFixtures.hpp"

#include <gtest/gtest.h>

using namespace wav_fixtures;
using platform::Data;
using platform::PCMAudio;

TEST(PCMAudio, DecodesTheUncompressedForms)
{
    struct Case {
        const char* what;
        Data file;
        int channels;
        std::vector<float> samples;
    };
    const Data oddListChunk = chunk("LIST", Data { 'a', 'b', 'c' });  // padded to even
    const Case cases[] = {
        // 16-bit mono after an odd-sized chunk of another kind
        { "16-bit", riff({ oddListChunk, formatChunk({ 1, 1, 22050, 16, 2 }), chunk("data", samples16({ 16384, -16384, -32768 })) }),
            1, { 0.5f, -0.5f, -1.0f } },
        // 8-bit samples are unsigned around 128
        { "8-bit stereo", riff({ formatChunk({ 1, 2, 8000, 8, 2 }), chunk("data", Data { 255, 0, 128, 192 }) }),
            2, { 127 / 128.0f, -1.0f, 0.0f, 0.5f } },
        // wider files keep their first two channels
        { "four channels", riff({ formatChunk({ 1, 4, 22050, 16, 8 }), chunk("data", samples16({ 16384, -16384, 8192, 8192 })) }),
            2, { 0.5f, -0.5f } },
        // a data chunk cut short keeps its whole frames
        { "cut short", riff({ formatChunk({ 1, 1, 22050, 16, 2 }), chunk("data", samples16({ 16384, 16384 }), 8) }),
            1, { 0.5f, 0.5f } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto audio = PCMAudio::decodeWAV(c.file);
        ASSERT_TRUE(audio.has_value());
        EXPECT_EQ(audio->channels, c.channels);
        EXPECT_EQ(audio->samples, c.samples);
    }

    Data floats;
    appendU32(floats, 0x3F000000);  // 0.5
    appendU32(floats, 0x7FC00000);  // NaN is silence
    const auto audio = PCMAudio::decodeWAV(riff({ formatChunk({ 3, 1, 48000, 32, 4 }), chunk("data", floats) }));
    ASSERT_TRUE(audio.has_value());
    EXPECT_EQ(audio->samples, (std::vector<float> { 0.5f, 0.0f }));
    EXPECT_DOUBLE_EQ(audio->duration(), 2 / 48000.0);
}

TEST(PCMAudio, RefusesWhatItCannotPlay)
{
    const Data fmt = formatChunk({ 1, 1, 22050, 16, 2 });
    const Data data = chunk("data", samples16({ 1, 2 }));
    Data notWave = riff({ fmt, data });
    notWave[8] = 'X';
    const struct {
        const char* what;
        Data file;
    } cases[] = {
        { "empty", {} },
        { "not a WAVE file", notWave },
        { "compressed", riff({ formatChunk({ 2, 1, 22050, 4, 1 }), data }) },
        { "no data chunk", riff({ fmt }) },
        { "data before format", riff({ data, fmt }) },
        { "block size disagrees", riff({ formatChunk({ 1, 2, 22050, 16, 2 }), data }) },
        { "no channels", riff({ formatChunk({ 1, 0, 22050, 16, 0 }), data }) },
        { "no rate", riff({ formatChunk({ 1, 1, 0, 16, 2 }), data }) },
        { "a chunk longer than the file", riff({ chunk("LIST", Data { 1, 2 }, 4000), fmt, data }) },
        { "format chunk too short", riff({ chunk("fmt ", Data { 1, 0, 1, 0 }), data }) },
        { "no whole frame", riff({ fmt, chunk("data", Data { 7 }) }) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string reason;
        EXPECT_FALSE(PCMAudio::decodeWAV(c.file, &reason).has_value());
        EXPECT_FALSE(reason.empty());
    }
}
