#include "platform/audio/AudioMixer.hpp"
#include "tests/support/TemporaryDirectory.hpp"

#include <algorithm>
#include <gtest/gtest.h>

using platform::AudioMixer;
using platform::PCMAudio;

namespace {

constexpr int rate = 8;

std::shared_ptr<const PCMAudio> mono(std::vector<float> samples, int sampleRate = rate)
{
    return std::make_shared<const PCMAudio>(PCMAudio { sampleRate, 1, std::move(samples) });
}

// The left channel of `frames` mixed frames (the right one must match it for mono voices).
std::vector<float> mixLeft(AudioMixer& mixer, std::size_t frames)
{
    std::vector<float> stereo(2 * frames, 99.0f);
    mixer.mix(stereo.data(), frames);
    std::vector<float> left;
    for (std::size_t i = 0; i < frames; ++i) {
        EXPECT_EQ(stereo[2 * i], stereo[2 * i + 1]) << "frame " << i;
        left.push_back(stereo[2 * i]);
    }
    return left;
}

} // namespace

TEST(AudioMixer, PlaysEachPassAtItsGainAndStopsAfterTheLast)
{
    AudioMixer mixer(AudioMixer::Output::none, rate);
    auto voice = mixer.makeVoice(mono({ 0.5f, 0.25f, -0.5f }));
    mixer.setNumberOfLoops(voice, 1);  // two passes
    mixer.setGain(voice, 0.5f);
    EXPECT_EQ(mixLeft(mixer, 4), (std::vector<float> { 0.0f, 0.0f, 0.0f, 0.0f })) << "not started";

    mixer.setPlaying(voice, true);
    EXPECT_EQ(mixLeft(mixer, 4), (std::vector<float> { 0.25f, 0.125f, -0.25f, 0.25f }));
    EXPECT_EQ(mixLeft(mixer, 4), (std::vector<float> { 0.125f, -0.25f, 0.0f, 0.0f }));
    EXPECT_EQ(mixLeft(mixer, 2), (std::vector<float> { 0.0f, 0.0f })) << "ended";

    // Played to its end, it starts over when played again.
    mixer.setPlaying(voice, true);
    EXPECT_EQ(mixLeft(mixer, 1), (std::vector<float> { 0.25f }));
}

TEST(AudioMixer, EndlessVoicesPauseInPlaceAndFadeWhileOthersAddUpClipped)
{
    AudioMixer mixer(AudioMixer::Output::none, rate);
    auto endless = mixer.makeVoice(mono({ 0.5f, 0.25f }));
    mixer.setNumberOfLoops(endless, -1);
    mixer.setPlaying(endless, true);
    EXPECT_EQ(mixLeft(mixer, 5), (std::vector<float> { 0.5f, 0.25f, 0.5f, 0.25f, 0.5f }));

    mixer.setPlaying(endless, false);
    EXPECT_EQ(mixLeft(mixer, 2), (std::vector<float> { 0.0f, 0.0f }));
    mixer.setPlaying(endless, true);
    EXPECT_EQ(mixLeft(mixer, 1), (std::vector<float> { 0.25f })) << "resumes where it paused";

    // Half a second at 8 frames a second: four frames to silence.
    mixer.setGain(endless, 0.0f, 0.5);
    const auto fading = mixLeft(mixer, 6);
    EXPECT_FLOAT_EQ(fading[0], 0.5f * 0.75f);
    EXPECT_FLOAT_EQ(fading[1], 0.25f * 0.5f);
    EXPECT_FLOAT_EQ(fading[2], 0.5f * 0.25f);
    EXPECT_EQ(fading[3], 0.0f);
    EXPECT_EQ(fading[5], 0.0f);

    // Two loud voices clip at full scale; one at half the rate is interpolated.
    mixer.setGain(endless, 1.0f);
    auto loud = mixer.makeVoice(mono({ 0.75f, 0.75f, 0.75f, 0.75f }, rate / 2));
    mixer.setPlaying(loud, true);
    mixer.rewind(endless);
    EXPECT_EQ(mixLeft(mixer, 2), (std::vector<float> { 1.0f, 1.0f }));
    mixer.remove(endless);
    mixer.remove(loud);
    EXPECT_EQ(mixLeft(mixer, 1), (std::vector<float> { 0.0f }));
}

TEST(AudioMixer, OpensTheDeviceOnFirstPlayOrSaysOnceThatThereIsNone)
{
    // In this order: SDL's audio stays started once a driver has opened.
    const struct {
        const char* driver;
        bool opens;
        long linesSaid;
    } cases[] = {
        { "no-such-driver", false, 1 },
        { "dummy", true, 0 },  // a driver that plays into nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.driver);
        ScopedEnvironmentVariable driver("SDL_AUDIODRIVER", c.driver);
        AudioMixer mixer(AudioMixer::Output::device);
        auto voice = mixer.makeVoice(mono({ 0.5f }));
        EXPECT_FALSE(mixer.hasDevice()) << "opened only when needed";
        ::testing::internal::CaptureStderr();
        mixer.setPlaying(voice, true);
        mixer.setPlaying(voice, false);
        mixer.setPlaying(voice, true);
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(mixer.hasDevice(), c.opens);
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), c.linesSaid) << said;
        if (c.linesSaid > 0) {
            EXPECT_NE(said.find("no sound"), std::string::npos) << said;
        }
    }
}

TEST(AudioMixer, WithoutASoundCardALSASaysNothingOfItsOwn)
{
    // Its own process under CTest: SDL's audio starts with the driver asked for first.
    ScopedEnvironmentVariable driver("SDL_AUDIODRIVER", "alsa");
    AudioMixer mixer(AudioMixer::Output::device);
    ::testing::internal::CaptureStderr();
    mixer.setPlaying(mixer.makeVoice(mono({ 0.5f })), true);
    const std::string said = ::testing::internal::GetCapturedStderr();
    // A machine with a sound card plays and says nothing; one without says so in the
    // mixer's one line only (ALSA would add eight of its own).
    if (mixer.hasDevice()) {
        EXPECT_EQ(said, "");
    } else {
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_EQ(said.rfind("riddles: no sound device", 0), 0u) << said;
    }
}
