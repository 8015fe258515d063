#include "platform/audio/AVAudioPlayer.hpp"
#include "tests/platform/audio/WAVFixtures.hpp"
#include "tests/support/VirtualMainLoop.hpp"

#include <cmath>
#include <gtest/gtest.h>

using platform::AudioMixer;
using platform::AVAudioPlayer;

namespace {

// Records every finish with the main loop's time; may drop a player when it hears of it.
class FinishRecorder final : public platform::AVAudioPlayerDelegate {
public:
    explicit FinishRecorder(const VirtualMainLoop& loop)
        : loop_(loop)
    {
    }
    void audioPlayerDidFinishPlaying(AVAudioPlayer& player, bool successfully) override
    {
        finishes.push_back(loop_.elapsed());
        EXPECT_TRUE(successfully);
        EXPECT_FALSE(player.isPlaying());
        EXPECT_EQ(player.currentTime(), 0);
        released.reset();
    }

    std::vector<double> finishes;
    std::shared_ptr<AVAudioPlayer> released;  // dropped inside the callback

private:
    const VirtualMainLoop& loop_;
};

class AVAudioPlayerTest : public ::testing::Test {
protected:
    // One second of sound at 100 frames a second.
    std::shared_ptr<AVAudioPlayer> oneSecond() { return AVAudioPlayer::create(wav_fixtures::constantTone(100, 100), mixer); }

    VirtualMainLoop loop;
    AudioMixer mixer { AudioMixer::Output::none, 100 };
    std::shared_ptr<FinishRecorder> recorder = std::make_shared<FinishRecorder>(loop);
};

} // namespace

TEST_F(AVAudioPlayerTest, FinishesOnTheMainLoopAfterEveryPassAndCanPlayAgain)
{
    auto player = oneSecond();
    ASSERT_TRUE(player);
    EXPECT_DOUBLE_EQ(player->duration(), 1.0);
    player->setNumberOfLoops(2);
    player->setDelegate(recorder);
    EXPECT_TRUE(player->play());
    loop.advance(2.5);
    EXPECT_DOUBLE_EQ(player->currentTime(), 0.5);
    EXPECT_TRUE(recorder->finishes.empty());
    loop.advance(1);
    EXPECT_EQ(recorder->finishes, (std::vector<double> { 3.0 }));

    player->play();
    loop.advance(3);
    EXPECT_EQ(recorder->finishes, (std::vector<double> { 3.0, 6.5 }));
}

TEST_F(AVAudioPlayerTest, PausingHoldsItsTimeAndChangingTheLoopsMovesTheEnd)
{
    auto player = oneSecond();
    player->setDelegate(recorder);
    player->play();
    loop.advance(0.25);
    player->pause();
    loop.advance(10);
    EXPECT_TRUE(recorder->finishes.empty());
    EXPECT_DOUBLE_EQ(player->currentTime(), 0.25);

    player->play();
    player->setNumberOfLoops(-1);  // endless from here on
    loop.advance(100);
    EXPECT_TRUE(recorder->finishes.empty());
    EXPECT_TRUE(player->isPlaying());

    player->setNumberOfLoops(0);  // already past the end of one pass: ends at once
    loop.runUntilIdle();
    EXPECT_EQ(recorder->finishes, (std::vector<double> { 110.25 }));
}

TEST_F(AVAudioPlayerTest, ADelegateMayDropThePlayerItHearsFrom)
{
    std::weak_ptr<AVAudioPlayer> weak;
    {
        auto player = oneSecond();
        player->setDelegate(recorder);
        player->play();
        recorder->released = player;
        weak = player;
    }
    loop.advance(1);
    EXPECT_EQ(recorder->finishes.size(), 1u);
    EXPECT_TRUE(weak.expired());

    // A player whose delegate is gone still finishes, and so does one that is dropped
    // while it plays: it simply goes quiet.
    auto orphan = oneSecond();
    orphan->setDelegate(std::make_shared<FinishRecorder>(loop));
    orphan->play();
    auto dropped = oneSecond();
    dropped->play();
    dropped.reset();
    loop.advance(2);
    EXPECT_FALSE(orphan->isPlaying());
}

TEST_F(AVAudioPlayerTest, VolumeStaysBetweenSilenceAndFull)
{
    auto player = oneSecond();
    for (const auto& [requested, expected] : std::vector<std::pair<float, float>> {
             { 0.4f, 0.4f }, { 2.0f, 1.0f }, { -1.0f, 0.0f }, { std::nanf(""), 0.0f } /* NaN keeps the last */ }) {
        player->setVolume(requested, 0.5);
        EXPECT_EQ(player->volume(), expected) << requested;
    }
}

TEST_F(AVAudioPlayerTest, DataThatIsNotAudioMakesNoPlayer)
{
    std::optional<platform::Error> error;
    EXPECT_EQ(AVAudioPlayer::create(platform::Data { 'n', 'o', 'p', 'e' }, mixer, &error), nullptr);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->domain(), AVAudioPlayer::errorDomain);
    EXPECT_NE(error->localizedDescription().find("not a WAVE file"), std::string::npos);
}

TEST_F(AVAudioPlayerTest, PlayersOfTheSameBytesShareOneDecodedSound)
{
    auto first = oneSecond();
    auto second = oneSecond();
    auto louder = AVAudioPlayer::create(wav_fixtures::constantTone(100, 100, 20000), mixer);
    ASSERT_TRUE(first && second && louder);
    EXPECT_EQ(&first->audio(), &second->audio());
    EXPECT_NE(&first->audio(), &louder->audio()) << "other bytes, another sound";
    EXPECT_NE(first->audio().samples, louder->audio().samples);

    // The shared sound lives as long as its last player, which still plays it whole.
    first.reset();
    second->setDelegate(recorder);
    second->play();
    loop.advance(1.5);
    EXPECT_EQ(recorder->finishes, (std::vector<double> { 1.0 }));
    EXPECT_EQ(second->audio().frameCount(), 100u);
}
