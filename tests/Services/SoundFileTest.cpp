#include "Sources/Catalogue/Assets/ResourceCheck.hpp"
#include "Sources/Services/Sounds/SoundFile.hpp"
#include "platform/audio/PCMAudio.hpp"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

// The start-up check looks for every sound of the game (and says which it misses).
TEST(SoundFile, EveryFileOfTheGameShipsAsShortMonoAudioThatTheStartUpCheckLooksFor)
{
    const auto required = ResourceCheck::soundFiles();
    for (const SoundFile* file : { &SoundFile::ambient(), &SoundFile::click(), &SoundFile::successAlarm(),
             &SoundFile::errorPitch(), &SoundFile::applauses(), &SoundFile::earned(), &SoundFile::completed(),
             &SoundFile::brush() }) {
        SCOPED_TRACE(file->asset.name);
        EXPECT_NE(std::find(required.begin(), required.end(), "data/" + file->asset.name + ".wav"), required.end());
        const auto data = file->asset.dataIfPresent();
        ASSERT_TRUE(data.has_value());
        const auto audio = platform::PCMAudio::decodeWAV(*data);
        ASSERT_TRUE(audio.has_value());
        EXPECT_EQ(audio->channels, 1);
        EXPECT_EQ(audio->sampleRate, 22050);
        EXPECT_LE(audio->duration(), 10.0);
    }
}

TEST(SoundFile, TheLoopingFilesJoinEndToStartWithoutAClick)
{
    for (const SoundFile* file : { &SoundFile::ambient(), &SoundFile::brush() }) {
        SCOPED_TRACE(file->asset.name);
        ASSERT_TRUE(file->loops);
        const auto audio = platform::PCMAudio::decodeWAV(file->asset.data()).value();
        const auto& samples = audio.samples;
        float largestStep = 0;
        for (std::size_t i = 1; i < samples.size(); ++i)
            largestStep = std::max(largestStep, std::abs(samples[i] - samples[i - 1]));
        EXPECT_LE(std::abs(samples.front() - samples.back()), largestStep / 2);
    }
}
