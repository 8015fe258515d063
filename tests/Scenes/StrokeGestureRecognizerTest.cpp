#include "tests/Scenes/SketchFixture.hpp"

#include <gtest/gtest.h>

using namespace platform;

namespace {

using StrokeGestureRecognizerTest = SketchFixture;

// A recogniser whose state the test sets by hand, for events that touches never make.
class ScriptedRecognizer : public UIGestureRecognizer {
public:
    static std::shared_ptr<ScriptedRecognizer> create() { return std::shared_ptr<ScriptedRecognizer>(new ScriptedRecognizer()); }
    using UIGestureRecognizer::setState;

private:
    ScriptedRecognizer() = default;
};

std::shared_ptr<AVAudioPlayer> registeredBrush(const SoundService& sounds)
{
    for (const auto& [player, file] : sounds.players()) {
        if (file == SoundFile::brush())
            return player;
    }
    return nullptr;
}

} // namespace

TEST_F(StrokeGestureRecognizerTest, KeepsPointsTwoAndAHalfApartAndRenewsTheStampOnEveryMove)
{
    const auto& recognizer = sketch->gestureRecognizer();
    touches.down({ 100, 100 });
    touches.move({ 102.4, 100 }, 0.1);
    EXPECT_EQ(recognizer->samples(), (std::vector<CGPoint> { { 100, 100 } }));
    EXPECT_EQ(recognizer->stamp(), (StrokeGestureRecognizer::Stamp { Date { 1000.1 }, { 102.4, 100 } }));
    const std::size_t publishedBefore = published.size();

    // 2.5 from the last kept point, not from the last event.
    touches.move({ 102.5, 100 }, 0.1);
    EXPECT_EQ(recognizer->samples(), (std::vector<CGPoint> { { 100, 100 }, { 102.5, 100 } }));
    EXPECT_EQ(recognizer->state(), (StrokeGestureRecognizer::State { StrokeGestureRecognizer::Drawing { recognizer->samples() } }));
    EXPECT_GT(published.size(), publishedBefore);
    EXPECT_EQ(sketch->state().currentShape, stroke({ { 100, 100 }, { 102.5, 100 } }));

    touches.up({ 102.5, 100 }, 0.1);
    EXPECT_TRUE(recognizer->samples().empty());
    EXPECT_EQ(recognizer->state(), (StrokeGestureRecognizer::State { StrokeGestureRecognizer::Idle {} }));
}

TEST_F(StrokeGestureRecognizerTest, TheDrawingSoundIsAsLoudAsTheFingerIsFast)
{
    struct Row {
        const char* what;
        CGFloat distance; // covered in 0.1 s
        float volume;
    };
    const Row rows[] = {
        { "30 points per second is silent", 3, 0 },
        { "930 points per second is half", 93, 0.5 },
        { "1830 points per second is full", 183, 1 },
        { "faster stays full", 400, 1 },
    };
    for (const Row& row : rows) {
        touches.down({ 10, 400 });
        auto player = sketch->gestureRecognizer()->player();
        ASSERT_TRUE(player) << row.what;
        EXPECT_EQ(registeredBrush(*world.sounds), player) << row.what;
        EXPECT_TRUE(player->isPlaying()) << row.what;
        EXPECT_EQ(player->volume(), 0) << row.what << ": the loop starts silent";

        touches.move({ 10 + row.distance, 400 }, 0.1);
        EXPECT_NEAR(player->volume(), row.volume, 1e-4) << row.what;
        // A second event at the same moment has no speed: the volume stays.
        touches.move({ 20 + row.distance, 400 }, 0);
        EXPECT_NEAR(player->volume(), row.volume, 1e-4) << row.what;

        // The lift ends the sound and gives the player back.
        touches.up({ 20 + row.distance, 400 }, 0.1);
        EXPECT_FALSE(player->isPlaying()) << row.what;
        EXPECT_FALSE(player->delegate().lock()) << row.what;
        EXPECT_FALSE(registeredBrush(*world.sounds)) << row.what;
        EXPECT_TRUE(world.sounds->players().empty()) << row.what;
        EXPECT_EQ(sketch->gestureRecognizer()->player(), player) << row.what << ": kept until the next sound";
    }
}

TEST_F(StrokeGestureRecognizerTest, EffectsOffWhenAStrokeBeginsKeepItSilent)
{
    draw({ { 10, 10 }, { 60, 10 } });
    auto earlier = sketch->gestureRecognizer()->player();
    ASSERT_TRUE(earlier);

    world.settings.app->sounds = { SoundType::music };
    touches.down({ 10, 100 });
    world.settings.app->sounds = allSounds;
    touches.move({ 200, 100 }, 0.1);
    EXPECT_FALSE(registeredBrush(*world.sounds)) << "switching effects on later starts nothing";
    EXPECT_EQ(sketch->gestureRecognizer()->player(), earlier);
    EXPECT_FALSE(earlier->isPlaying());
    touches.up({ 200, 100 }, 0.1);
    EXPECT_TRUE(world.sounds->players().empty());
    EXPECT_EQ(sketch->state().shapes.size(), 2u) << "the silent stroke is drawn all the same";
}

TEST_F(StrokeGestureRecognizerTest, AMovementWithoutABeganStrokeChangesNothing)
{
    auto recognizer = StrokeGestureRecognizer::create();
    std::vector<StrokeGestureRecognizer::State> states;
    auto subscription = recognizer->stateProperty().asObservable().subscribe(
        [&states](const StrokeGestureRecognizer::State& state) { states.push_back(state); });
    const auto stamp = recognizer->stamp();
    EXPECT_EQ(stamp, (StrokeGestureRecognizer::Stamp { Date { 1000 }, { 0, 0 } }));

    auto moved = ScriptedRecognizer::create();
    moved->setState(UIGestureRecognizer::State::changed);
    loop.advance(1);
    recognizer->onPan(*moved);
    EXPECT_EQ(states.size(), 1u) << "only the first value of the subscription";
    EXPECT_TRUE(recognizer->samples().empty());
    EXPECT_EQ(recognizer->stamp(), stamp);
    EXPECT_FALSE(recognizer->player());
}
