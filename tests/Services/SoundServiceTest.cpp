#include "Sources/Services/Settings/AppSettings.hpp"
#include "Sources/Services/Sounds/SoundService.hpp"
#include "platform/foundation/NotificationCenter.hpp"
#include "platform/foundation/UserDefaults.hpp"
#include "tests/support/RecordingErrorTracker.hpp"
#include "tests/support/TemporaryDirectory.hpp"
#include "tests/support/VirtualMainLoop.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using platform::AVAudioSession;
using Kinds = std::set<SoundType>;

namespace {

const Kinds allKinds { SoundType::fx, SoundType::music, SoundType::vibration };

class SoundServiceTest : public ::testing::Test {
protected:
    std::shared_ptr<SoundService> makeService(AssetBundle bundle = AssetBundle::shared())
    {
        return SoundService::create(settings,
            Haptic { [this](const Haptic::Event& event) { haptics.push_back(event); } }, session, std::move(bundle));
    }

    // Each registered player's asset name and whether it plays, in name order.
    std::vector<std::pair<std::string, bool>> playerStates() const
    {
        std::vector<std::pair<std::string, bool>> states;
        for (const auto& [player, file] : service->players())
            states.emplace_back(file.asset.name, player->isPlaying());
        std::sort(states.begin(), states.end());
        return states;
    }

    std::shared_ptr<platform::AVAudioPlayer> playerOf(const SoundFile& file) const
    {
        for (const auto& [player, registered] : service->players()) {
            if (registered == file)
                return player;
        }
        return nullptr;
    }

    TemporaryDefaults defaults;
    VirtualMainLoop loop;
    ScopedErrorTracker tracker;
    std::shared_ptr<AppSettings> settings = std::make_shared<AppSettings>(platform::UserDefaults::standard());
    std::shared_ptr<AVAudioSession> session = std::make_shared<AVAudioSession>();
    std::vector<Haptic::Event> haptics;
    std::shared_ptr<SoundService> service = makeService();
};

} // namespace

TEST_F(SoundServiceTest, TheSettingsDecideWhatIsHeardAndFelt)
{
    const SoundFile vibrationFile { DataAsset { "click" }, SoundType::vibration, 1, false };
    const struct {
        const char* what;
        Kinds enabled;
        std::vector<Sound> sounds;
        std::vector<Haptic::Event> felt;
        std::vector<std::pair<std::string, bool>> players;
    } cases[] = {
        { "tap with everything on", allKinds, Sound::tapFeedback(), { Haptic::Impact { Haptic::ImpactStyle::light } },
            { { "click", true } } },
        { "effects off: the haptic alone, no player", { SoundType::vibration }, Sound::tapFeedback(),
            { Haptic::Impact { Haptic::ImpactStyle::light } }, {} },
        { "vibration off: the file still plays", { SoundType::fx }, Sound::failureFeedback(), {},
            { { "error_pitch", true } } },
        { "toggle", allKinds, Sound::toggleFeedback(), { Haptic::Selection {} }, { { "click", true } } },
        { "success", { SoundType::vibration, SoundType::fx }, Sound::successFeedback(),
            { Haptic::Notification { Haptic::NotificationType::success } }, { { "success_alarm", true } } },
        { "nothing enabled", {}, Sound::successFeedback(), {}, {} },
        { "music off: a paused player", { SoundType::fx }, { Sound::ambient() }, {}, { { "ambient", false } } },
        { "music on", { SoundType::music }, { Sound::ambient() }, {}, { { "ambient", true } } },
        { "a vibration file plays nothing", allKinds, { Sound::file(vibrationFile) }, {}, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        settings->sounds = c.enabled;
        haptics.clear();
        service = makeService();
        service->play(c.sounds);
        EXPECT_EQ(haptics, c.felt);
        EXPECT_EQ(playerStates(), c.players);
    }
    EXPECT_EQ(tracker->count(), 0u);
}

TEST_F(SoundServiceTest, APlayerIsRegisteredWithTheFilesLoopsAndVolumeTimesTheServiceVolume)
{
    service->setVolume(0.5f);
    const SoundFile quietClick { DataAsset { "click" }, SoundType::fx, 0.8f, false };
    const auto click = service->player(quietClick);
    const auto brush = service->player(SoundFile::brush());
    ASSERT_TRUE(click && brush);

    EXPECT_EQ(service->players().size(), 2u);
    EXPECT_EQ(service->players().at(click), quietClick);
    EXPECT_EQ(click->numberOfLoops(), 0);
    EXPECT_EQ(brush->numberOfLoops(), -1);
    EXPECT_FLOAT_EQ(click->volume(), 0.4f);
    EXPECT_FLOAT_EQ(brush->volume(), 0.5f);
    EXPECT_TRUE(click->isPlaying());
    EXPECT_EQ(click->delegate().lock(), service);
}

TEST_F(SoundServiceTest, PlayersFollowTheSettingsAndTheVolume)
{
    settings->sounds = Kinds { SoundType::fx };
    service->start();
    service->play(Sound::ambient());
    service->play(Sound::applauses());
    EXPECT_EQ(playerStates(), (decltype(playerStates()) { { "ambient", false }, { "applauses", true } }));

    settings->sounds = allKinds;
    EXPECT_EQ(playerStates(), (decltype(playerStates()) { { "ambient", true }, { "applauses", true } }));

    // Switched off, both wait where they are; switched on, they resume from there.
    loop.advance(0.5);
    settings->sounds = Kinds {};
    const double pausedAt = playerOf(SoundFile::applauses())->currentTime();
    loop.advance(1);
    EXPECT_EQ(playerStates(), (decltype(playerStates()) { { "ambient", false }, { "applauses", false } }));
    settings->sounds = Kinds { SoundType::fx, SoundType::music };
    EXPECT_EQ(playerStates(), (decltype(playerStates()) { { "ambient", true }, { "applauses", true } }));
    EXPECT_DOUBLE_EQ(playerOf(SoundFile::applauses())->currentTime(), pausedAt);

    // Silence keeps them playing; a sound started meanwhile starts silent.
    service->setVolume(0);
    service->updatePlayers();
    const auto click = service->player(SoundFile::click());
    for (const auto& [player, file] : service->players()) {
        EXPECT_EQ(player->volume(), 0.0f) << file.asset.name;
        EXPECT_TRUE(player->isPlaying()) << file.asset.name;
    }
    service->setVolume(1);
    service->updatePlayers();
    EXPECT_EQ(click->volume(), 1.0f);
}

TEST_F(SoundServiceTest, AnInterruptionPausesEveryPlayerAndItsEndResumesTheEnabledOnes)
{
    settings->sounds = Kinds { SoundType::fx };
    service->start();
    service->play({ Sound::ambient(), Sound::applauses() });

    session->postInterruption(AVAudioSession::InterruptionType::began);
    EXPECT_EQ(playerStates(), (decltype(playerStates()) { { "ambient", false }, { "applauses", false } }));

    // Without a numeric type, or from another session, nothing happens.
    const std::string name = AVAudioSession::interruptionNotification;
    const std::string key = AVAudioSession::interruptionTypeKey;
    auto& center = platform::NotificationCenter::defaultCenter();
    center.post(name, session.get());
    center.post(name, session.get(), { { key, "soon" } });
    center.post(name, session.get(), { { key, "-1" } });
    AVAudioSession().postInterruption(AVAudioSession::InterruptionType::ended);
    EXPECT_EQ(playerStates(), (decltype(playerStates()) { { "ambient", false }, { "applauses", false } }));

    session->postInterruption(AVAudioSession::InterruptionType::ended);
    EXPECT_EQ(playerStates(), (decltype(playerStates()) { { "ambient", false }, { "applauses", true } }));
}

TEST_F(SoundServiceTest, FinishedPlayersAreReleasedAndLoopingOnesStayUntilEnded)
{
    settings->sounds = allKinds;
    service->play(Sound::tapFeedback());
    const auto brush = service->player(SoundFile::brush());
    std::weak_ptr<platform::AVAudioPlayer> click = playerOf(SoundFile::click());
    ASSERT_FALSE(click.expired());

    loop.advance(5);
    EXPECT_TRUE(click.expired()) << "the click ended and was let go";
    EXPECT_EQ(playerStates(), (decltype(playerStates()) { { "brush", true } }));

    // Its owner ends the drawing sound the way the service ends a finished player.
    service->audioPlayerDidFinishPlaying(*brush, true);
    EXPECT_TRUE(service->players().empty());
    EXPECT_FALSE(brush->isPlaying());
    EXPECT_TRUE(brush->delegate().expired());
}

TEST_F(SoundServiceTest, AFileThatCannotBePlayedIsReportedAndTheRestOfTheListStillPlays)
{
    TemporaryDirectory resources;
    std::filesystem::create_directories(resources / "data");
    std::ofstream(resources / "data" / "broken.wav") << "RIFF....WAVEjunk";
    std::filesystem::copy_file(AssetBundle::shared().dataFile("click").value(), resources / "data" / "click.wav");
    service = makeService(AssetBundle(resources.path()));

    const auto broken = Sound::file({ DataAsset { "broken" }, SoundType::fx, 1, false });
    const auto missing = Sound::file({ DataAsset { "missing" }, SoundType::fx, 1, false });
    service->play({ broken, missing, Sound::click() });

    EXPECT_EQ(playerStates(), (decltype(playerStates()) { { "click", true } }));
    EXPECT_EQ(tracker->domains(), (std::vector<std::string> { "[Assertion]: Failed To Create Audio Player",
                                      "[Assertion]: Failed To Create Audio Player" }));
    EXPECT_EQ(service->player(*broken.soundFile()), nullptr);
}
