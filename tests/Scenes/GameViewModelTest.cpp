// The rules of a level: the answer check (with a stand-in recogniser where the verdict must
// be chosen, the shipped models where recognition is the point), the failure texts, the
// level's actions and the values the screen shows, on the virtual clock.

#include "Ads/Sources/AdsService.hpp"
#include "Sources/Common/Model/Classification/Doodle.hpp"
#include "Sources/Generated/Strings.hpp"
#include "Sources/Scenes/Game/GameViewModel.hpp"
#include "platform/ui/app/UIScreen.hpp"
#include "platform/ui/core/UIWindow.hpp"
#include "tests/support/AdsTestSupport.hpp"
#include "tests/support/GameWorldScope.hpp"
#include "tests/support/RecordingErrorTracker.hpp"
#include "tests/support/StrokeDrawings.hpp"
#include "tests/support/VirtualMainLoop.hpp"
#include "tests/Scenes/StandInRecognition.hpp"

#include <gtest/gtest.h>

using platform::CGPoint;
using platform::CGRect;

namespace {

using Kind = AnswerVerdict::Kind;

Shape stroke(std::vector<CGPoint> points, double width = 4) { return Shape { std::move(points), platform::UIColor::black(), width }; }

// Fills in finished strokes only; isDrawing and currentShape keep their defaults, and tests that
// need a stroke in progress set them afterwards.
SketchState sketchOf(std::vector<Shape> shapes)
{
    SketchState sketch;
    sketch.shapes = std::move(shapes);
    return sketch;
}

// The answer is a star. This riddle is not in the catalogue, so tests can choose its region and
// the similar doodles that also count, independently of the shipped levels.
Riddle doodleRiddle(DoodleBox box = DoodleBox::unbounded(), std::vector<Doodle> similar = {})
{
    Riddle riddle;
    riddle.id = "test-doodle";
    riddle.question = "Draw the answer";
    riddle.content = Riddle::Content::doodleExpression(ImageAsset { "air_balloon_task" });
    riddle.answer = Riddle::Answer::doodle(DoodleAnswer { Doodle::star, std::move(similar), ImageAsset { "tutorial_result" }, box });
    return riddle;
}

Riddle numberRiddle(std::int64_t value)
{
    Riddle riddle;
    riddle.id = "test-number";
    riddle.content = Riddle::Content::mathExpression("1 + 2 = ?");
    riddle.answer = Riddle::Answer::math(MathAnswer { value });
    return riddle;
}

// Positions count from zero. In the levels used here the stored id equals the position, so
// level(3) is saved as "3", while the number on screen is one higher.
const Riddle& level(std::size_t position) { return AppWorld::shared().riddles.all()->at(position); }

class GameViewModelTest : public testing::Test {
protected:
    // The loop is declared first, so it exists before the game world is set up and is destroyed
    // after it.
    VirtualMainLoop loop;
    GameWorldScope world;
    StandInRecognition recogniser;
};

} // namespace

// ---- the answer check ----

TEST_F(GameViewModelTest, AnEmptySketchHasNothingToCheckForEitherKindOfAnswer)
{
    auto doodle = GameViewModel::create(doodleRiddle(), recogniser.recognition());
    auto number = GameViewModel::create(numberRiddle(3), recogniser.recognition());
    recogniser.number = 3;
    recogniser.candidates = { { "star", 0.9 } };
    // There are strokes here but none has a point, so looking only at whether the list of shapes
    // is empty would not be enough.
    const SketchState blankStrokes = sketchOf({ stroke({}), stroke({}) });
    for (const SketchState& sketch : { SketchState {}, blankStrokes }) {
        EXPECT_EQ(doodle->checkAnswer(sketch, CGRect::fromXYWH(0, 0, 100, 100)), AnswerVerdict::nothingToCheck());
        EXPECT_EQ(number->checkAnswer(sketch, CGRect::fromXYWH(0, 0, 100, 100)), AnswerVerdict::nothingToCheck());
    }
    // No doodle path and no stroke width was recorded: the recogniser was not even asked.
    EXPECT_TRUE(recogniser.doodlePaths.empty());
    EXPECT_TRUE(recogniser.strokeWidths.empty());
    EXPECT_TRUE(world.eventNames().empty());
}

TEST_F(GameViewModelTest, DoodleVerdictsFollowTheCandidatesAndTheAnswersRegion)
{
    // The picture frame is 200 × 200 at (0, 0); the bounded region is its middle half,
    // (50, 50) to (150, 150).
    const DoodleBox middle { { 0.25, 0.75 }, { 0.25, 0.75 } };
    const std::vector<CGPoint> inside { { 60, 60 }, { 140, 140 } };
    const std::vector<CGPoint> touching { { 50, 50 }, { 150, 150 } };
    // Half a point over the right edge at 150, the smallest step out that the rows try; the points
    // at exactly 50 and 150 above still count as inside.
    const std::vector<CGPoint> reachingOut { { 60, 60 }, { 150.5, 140 } };
    // The bird is fourth and also under 0.05, so both limits on the names leave it out.
    const std::vector<DoodleCandidate> catDogCow { { "cat", 0.6 }, { "dog", 0.2 }, { "cow", 0.1 }, { "bird", 0.04 } };
    struct Row {
        const char* what;
        std::vector<DoodleCandidate> candidates;
        DoodleBox box;
        std::vector<CGPoint> drawing;
        AnswerVerdict expected;
    };
    // Two thresholds apply. The answer or a similar doodle counts above 0.02, at whatever rank; in
    // a wrong verdict only candidates above 0.05 are named, three at most. Both limits are
    // exclusive, as the rows at exactly 0.02 and 0.05 show.
    const std::vector<Row> rows {
        { "the answer, anywhere", { { "star", 0.9 } }, DoodleBox::unbounded(), { { -500, 900 }, { 700, 1200 } }, AnswerVerdict::correct() },
        { "the answer just above 0.02, not first", { { "cat", 0.9 }, { "star", 0.021 } }, DoodleBox::unbounded(), inside, AnswerVerdict::correct() },
        { "a similar doodle", { { "sun", 0.5 } }, DoodleBox::unbounded(), inside, AnswerVerdict::correct() },
        { "inside the region", { { "star", 0.9 } }, middle, inside, AnswerVerdict::correct() },
        { "touching the region's edges", { { "star", 0.9 } }, middle, touching, AnswerVerdict::correct() },
        { "reaching out of the region", { { "star", 0.9 } }, middle, reachingOut, AnswerVerdict::misplaced() },
        { "the answer at 0.02 only", { { "cat", 0.97 }, { "star", 0.02 } }, DoodleBox::unbounded(), inside, AnswerVerdict::wrongDrawing({ { "cat", 0.97 } }) },
        { "nothing above 0.05", { { "cat", 0.05 }, { "dog", 0.03 } }, DoodleBox::unbounded(), inside, AnswerVerdict::wrongDrawing({}) },
        { "three to name at most", catDogCow, DoodleBox::unbounded(), inside, AnswerVerdict::wrongDrawing({ { "cat", 0.6 }, { "dog", 0.2 }, { "cow", 0.1 } }) },
        { "no candidates at all (no model)", {}, DoodleBox::unbounded(), inside, AnswerVerdict::nothingToCheck() },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        recogniser.candidates = row.candidates;
        // Each row accepts the sun as similar to the star, but only the row with a sun candidate
        // makes use of it.
        auto model = GameViewModel::create(doodleRiddle(row.box, { Doodle::sun }), recogniser.recognition());
        EXPECT_EQ(model->checkAnswer(sketchOf({ stroke(row.drawing) }), CGRect::fromXYWH(0, 0, 200, 200)), row.expected);
    }
    // Doodle checks send no event, unlike number checks, which report what was read.
    EXPECT_TRUE(world.eventNames().empty());
}

TEST_F(GameViewModelTest, TheDoodleCheckJoinsTheStrokeInProgressAndTheFinishedOnes)
{
    recogniser.candidates = { { "star", 0.9 } };
    // The region is the whole picture, 0 to 1 both ways, so only a stroke beyond the frame can be
    // misplaced.
    auto model = GameViewModel::create(doodleRiddle({ { 0, 1 }, { 0, 1 } }), recogniser.recognition());
    SketchState sketch = sketchOf({ stroke({ { 10, 10 }, { 20, 20 } }), stroke({ { 30, 10 }, { 40, 20 } }) });
    sketch.isDrawing = true;
    // Reaches x = 120 in a picture 100 wide, while both finished strokes lie inside; without this
    // stroke the verdict would be correct.
    sketch.currentShape = stroke({ { 90, 90 }, { 120, 95 } });
    // The stroke in progress reaches outside the 100 × 100 picture: misplaced.
    EXPECT_EQ(model->checkAnswer(sketch, CGRect::fromXYWH(0, 0, 100, 100)), AnswerVerdict::misplaced());
    ASSERT_EQ(recogniser.doodlePaths.size(), 1u);
    // From the smallest corner (10, 10) to the largest (120, 95): 110 × 85. The box covers all
    // three strokes and does not include the pen's width.
    EXPECT_EQ(describe(recogniser.doodlePaths[0].boundingBox()), describe(CGRect::fromXYWH(10, 10, 110, 85)));
}

TEST_F(GameViewModelTest, NumberVerdictsReportEachNumberRead)
{
    auto model = GameViewModel::create(numberRiddle(3), recogniser.recognition());
    // The finished stroke is 9 wide and the current shape 9.75, so the recorded widths reveal
    // which of the two the check passed on.
    SketchState sketch = sketchOf({ stroke({ { 0, 0 }, { 0, 40 } }, 9) });
    sketch.currentShape.strokeWidth = 9.75;

    recogniser.number = 3;
    // An empty frame is enough here, as a number may be written anywhere and has no region.
    EXPECT_EQ(model->checkAnswer(sketch, CGRect {}), AnswerVerdict::correct());
    recogniser.number = 7;
    EXPECT_EQ(model->checkAnswer(sketch, CGRect {}), AnswerVerdict::wrongNumber(7));
    recogniser.number = std::nullopt;
    EXPECT_EQ(model->checkAnswer(sketch, CGRect {}), AnswerVerdict::nothingToCheck());

    // The pen width of the sketch's current shape is the digit grouping's tolerance.
    EXPECT_EQ(recogniser.strokeWidths, (std::vector<double> { 9.75, 9.75, 9.75 }));
    // Three checks but two events: the one in which no number was read reports nothing. A correct
    // number is reported as well as a wrong one.
    ASSERT_EQ(world.analytics->events.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(world.analytics->events[i].name, "Math Answer Classified");
        EXPECT_FALSE(world.analytics->events[i].unique);
    }
    EXPECT_EQ(world.analytics->events[0].params, (AnalyticsEvent::Parameters { { "Riddle", "test-number" }, { "Answer", "3" } }));
    EXPECT_EQ(world.analytics->events[1].params.at("Answer"), "7");
}

TEST_F(GameViewModelTest, TheShippedModelsJudgeRealDrawings)
{
    ScopedErrorTracker tracker;
    // The first level: a star anywhere over its picture.
    auto first = GameViewModel::create(level(0));
    const CGRect frame = CGRect::fromXYWH(0, 0, 340, 500);
    // 4.875 is 390 × 0.0125, the doodle pen on a screen 390 points wide; the 9.75 used for the
    // digit below is 390 × 0.025.
    const SketchState star = sketchOf({ stroke(strokes::sampled(strokes::starCorners, CGRect::fromXYWH(70, 150, 200, 200)), 4.875) });
    EXPECT_EQ(first->checkAnswer(star, frame), AnswerVerdict::correct());
    const SketchState wave = sketchOf({ stroke(strokes::sampled(strokes::waveCorners, CGRect::fromXYWH(20, 200, 300, 80)), 4.875) });
    const AnswerVerdict wrong = first->checkAnswer(wave, frame);
    // Only the kind is checked, because which doodles the model sees in a wave is not part of the
    // rules.
    ASSERT_EQ(wrong.kind(), Kind::wrongDrawing);

    // A number: a seven, read by the digit model, is not the 3 asked for.
    auto second = GameViewModel::create(level(1));
    // One stroke: a bar from (100, 100) to (160, 100), then a slant down to (120, 200).
    SketchState seven = sketchOf({ stroke({ { 100, 100 }, { 160, 100 }, { 120, 200 } }, 9.75) });
    seven.currentShape.strokeWidth = 9.75;
    EXPECT_EQ(second->checkAnswer(seven, frame), AnswerVerdict::wrongNumber(7));
    // The drawings went through the real models without an error being reported.
    EXPECT_EQ(tracker->count(), 0u);
}

// ---- the failure texts ----

TEST_F(GameViewModelTest, FailureTextsNameWhatWasSeen)
{
    auto model = GameViewModel::create(doodleRiddle(), recogniser.recognition());
    const std::string cat = localizedName(Doodle::cat), dog = localizedName(Doodle::dog), cow = localizedName(Doodle::cow);
    // The names are joined before they go into the sentence, wherever the language puts them.
    EXPECT_EQ(model->verdictMessage(AnswerVerdict::wrongDrawing({ { "cat", 0.6 }, { "dog", 0.2 }, { "cow", 0.1 } })),
        Strings::Project::errorItsNot(cat + ", " + dog + ", " + cow));
    EXPECT_EQ(model->verdictMessage(AnswerVerdict::wrongDrawing({ { "cat", 0.6 } })), Strings::Project::errorItsNot(cat));
    EXPECT_EQ(model->verdictMessage(AnswerVerdict::wrongDrawing({})), Strings::Project::errorIncorrectDrawing());
    // A number goes into the same sentence as a doodle's name, as its decimal text.
    EXPECT_EQ(model->verdictMessage(AnswerVerdict::wrongNumber(42)), Strings::Project::errorItsNot(std::string("42")));
    EXPECT_EQ(model->verdictMessage(AnswerVerdict::misplaced()), Strings::Project::errorMisplaced());
}

TEST_F(GameViewModelTest, ALabelThatNamesNoDoodleIsReportedAndNamedUnknown)
{
    ScopedErrorTracker tracker;
    auto model = GameViewModel::create(doodleRiddle(), recogniser.recognition());
    // The known label keeps its name, and the unknown one becomes the word "unknown" instead of
    // being left out. It is reported once, capitalised, and the cat adds no report.
    EXPECT_EQ(model->verdictMessage(AnswerVerdict::wrongDrawing({ { "cat", 0.6 }, { "gizmo", 0.2 } })),
        Strings::Project::errorItsNot(localizedName(Doodle::cat) + ", unknown"));
    ASSERT_EQ(tracker->count(), 1u);
    EXPECT_EQ(tracker->errors()[0].domain(), "[Assertion]: Unknown Doodle Label: Gizmo");
}

// ---- the level's actions ----

TEST_F(GameViewModelTest, SolvingSavesTheLevelWithTheSuccessFeedback)
{
    world.world.settings.app->hints = 2;
    auto model = GameViewModel::create(level(3), recogniser.recognition());
    model->solve();
    EXPECT_EQ(world.eventNames(), (std::vector<std::string> { "Riddle Solved" }));
    EXPECT_EQ(world.analytics->events[0].params, (AnalyticsEvent::Parameters { { "Riddle", "3" } }));
    EXPECT_EQ(world.sounds.haptics, (std::vector<Haptic::Event> { Haptic::Notification { Haptic::NotificationType::success } }));
    EXPECT_TRUE(world.playingFiles().contains(SoundFile::successAlarm().asset.name));
    EXPECT_EQ(world.stateOf("3"), Riddle::State::solved);
    // Solving a level neither costs nor earns hints.
    EXPECT_EQ(model->hints(), 2);
}

TEST_F(GameViewModelTest, SkipsAndHintsSpendWhatTheyCostNeverBelowZero)
{
    // Both results start from the same number of hints: a skip takes two and a hint one. With 1
    // hint a skip leaves 0 and not -1.
    struct Row {
        int hints;
        int afterSkip;
        int afterHint;
    };
    for (const Row& row : std::vector<Row> { { 0, 0, 0 }, { 1, 0, 0 }, { 2, 0, 1 }, { 3, 1, 2 } }) {
        SCOPED_TRACE(row.hints);
        // Clears the states saved by the row before, so that the skip finds level 2 unsolved and
        // its saved state is this row's own work.
        world.world.settings.app->riddles = Riddles::States {};
        world.world.settings.app->hints = row.hints;
        auto model = GameViewModel::create(level(2), recogniser.recognition());
        model->skip();
        EXPECT_EQ(world.world.settings.app->hints.value(), row.afterSkip);
        EXPECT_EQ(model->hints(), row.afterSkip);
        EXPECT_EQ(world.stateOf("2"), Riddle::State::skipped);

        // The skip has already spent from the count, so it is put back for the hint to start from
        // the same number.
        world.world.settings.app->hints = row.hints;
        model->useHint();
        EXPECT_EQ(world.world.settings.app->hints.value(), row.afterHint);
        EXPECT_EQ(model->navigationState().hints, row.afterHint);
    }
    // One event per row, including the row with no hints. The model carries out a skip or hint
    // whatever the balance; whether the player can afford it is decided by the screen, which
    // chooses the popup.
    EXPECT_EQ(world.count("Riddle Skipped"), 4u);
    EXPECT_EQ(world.count("Hint Showed"), 4u);
    EXPECT_TRUE(world.playingFiles().contains(SoundFile::completed().asset.name));
    EXPECT_TRUE(world.sounds.haptics.empty());
}

TEST_F(GameViewModelTest, ASkipNeverTurnsASolvedLevelIntoASkippedOne)
{
    world.world.settings.app->hints = 3;
    world.world.riddles.saveRiddleState("4", Riddle::State::solved);
    auto model = GameViewModel::create(level(4), recogniser.recognition());
    model->skip();
    EXPECT_EQ(world.stateOf("4"), Riddle::State::solved);
    // The skip is still paid for, 3 - 2 = 1, and its event still sent; only the saved state is
    // protected.
    EXPECT_EQ(world.world.settings.app->hints.value(), 1);
    EXPECT_EQ(world.eventNames(), (std::vector<std::string> { "Riddle Skipped" }));
}

TEST_F(GameViewModelTest, RestartOffersItsInterstitialOnlyAfterTheAdsStartLevel)
{
    ActiveApplication application;
    // The ads are given a source view controller that sits in a visible key window of an active
    // application.
    auto window = platform::UIWindow::create(CGRect::fromXYWH(0, 0, 390, 844));
    auto source = platform::UIViewController::create();
    window->setRootViewController(source);
    window->makeKeyAndVisible();
    auto mediator = std::make_shared<ScriptedAdsMediator>();
    mediator->interstitialReady = true;
    auto ads = AdsService::create(std::make_shared<TestAdsConfig>(), mediator);
    ads->setEnabled(true);
    ads->setSourceViewController(source);
    // The service in the shared world is swapped for this one and put back at the end of the test.
    // The checks in between are EXPECTs, which do not return early; an ASSERT would skip the
    // restoring line.
    const auto previousAds = std::exchange(world.world.ads, ads);
    loop.runUntilIdle();

    // Throws away the mediator's earlier calls, restarts the level, allows 3 s for the ad, then
    // keeps only the calls that end in " restart". The model is a temporary and gone before the
    // loop advances, so the ad must not depend on it staying alive.
    auto restartOn = [&](std::size_t position) {
        mediator->takeCalls();
        GameViewModel::create(level(position), recogniser.recognition())->restart();
        loop.advance(3);
        std::vector<std::string> restartCalls;
        for (const auto& call : mediator->takeCalls())
            if (call.ends_with(" restart"))
                restartCalls.push_back(call);
        return restartCalls;
    };
    // "ads_start_index" 5: level 5 (position 4) has none, level 6 (position 5) has one.
    EXPECT_TRUE(restartOn(4).empty());
    // Other restart calls may be in the list too, so the test looks for the one that shows the ad.
    const auto sixth = restartOn(5);
    EXPECT_NE(std::find(sixth.begin(), sixth.end(), "showInterstitialAd restart"), sixth.end());
    // Switched off remotely: asked for, never shown.
    world.setRemote(RemoteSettings { .interstitialOnRestart = false });
    const auto off = restartOn(5);
    EXPECT_EQ(std::find(off.begin(), off.end(), "showInterstitialAd restart"), off.end());
    // The three restarts are counted whether or not an ad was shown.
    EXPECT_EQ(world.count("Riddle Restart"), 3u);
    world.world.ads = previousAds;
}

// ---- what the screen shows ----

TEST_F(GameViewModelTest, TheLevelNumberIsTheCataloguePositionPlusOne)
{
    EXPECT_EQ(GameViewModel::create(level(0), recogniser.recognition())->displayIndex(), 1);
    EXPECT_EQ(GameViewModel::create(level(57), recogniser.recognition())->displayIndex(), 58);
    // This riddle is not in the catalogue, and its number is then 1.
    EXPECT_EQ(GameViewModel::create(doodleRiddle(), recogniser.recognition())->displayIndex(), 1);
}

TEST_F(GameViewModelTest, TheBarStateFollowsTheStoredHints)
{
    world.world.settings.app->hints = 4;
    auto model = GameViewModel::create(level(6), recogniser.recognition());
    std::vector<GameNavigationBarState> shown;
    // Subscribing delivers the present state at once and each later change after it. The list is
    // declared before the subscription and so outlives the callback that writes to it.
    auto subscription = model->navigationStateProperty().asObservable().subscribe(
        [&shown](const GameNavigationBarState& state) { shown.push_back(state); });
    world.world.settings.app->hints = 9;
    // Level 6 is shown as 7, its position plus one, with the 4 hints stored before the model was
    // created.
    const GameNavigationBarState first { 7, 4, level(6).question };
    const GameNavigationBarState later { 7, 9, level(6).question };
    // Exactly two states: one on subscribing and one for the change to 9, with no repeats between.
    EXPECT_EQ(shown, (std::vector<GameNavigationBarState> { first, later }));
    EXPECT_EQ(model->hints(), 9);
}

TEST_F(GameViewModelTest, AutomaticCheckingFollowsThePlayersChoiceElseTheRemoteSetting)
{
    auto model = GameViewModel::create(doodleRiddle(), recogniser.recognition());
    EXPECT_TRUE(model->autochecks());
    // Never chosen: the remote value counts, also after a fetch.
    world.setRemote(RemoteSettings { .autocheckAnswer = false });
    loop.runUntilIdle();
    EXPECT_FALSE(model->autochecks());
    // Chosen in the settings while the screen is open: at once, and the remote no longer counts.
    world.world.settings.app->autocheckAnswer = true;
    // No loop run comes before this check: a change to the player's own setting takes effect
    // immediately, whereas the remote values above are given a run first.
    EXPECT_TRUE(model->autochecks());
    // These values differ from the previous remote ones only in the delay, and the remote side
    // still says off. The player's stored choice has to win over it.
    world.setRemote(RemoteSettings { .autocheckAnswer = false, .mathAutocheckDelay = 1 });
    loop.runUntilIdle();
    EXPECT_TRUE(model->autochecks());
    // A new screen starts from the stored choice.
    world.world.settings.app->autocheckAnswer = false;
    EXPECT_FALSE(GameViewModel::create(doodleRiddle(), recogniser.recognition())->autochecks());
}

TEST_F(GameViewModelTest, PenWidthAndDelaysDependOnTheKindOfAnswer)
{
    auto doodle = GameViewModel::create(doodleRiddle(), recogniser.recognition());
    auto number = GameViewModel::create(numberRiddle(3), recogniser.recognition());
    const CGRect screen = platform::UIScreen::main().bounds();
    // The pen follows the shorter side, so turning the screen does not change it. On a side of 390
    // the widths are 9.75 for numbers and 4.875 for doodles.
    const double side = std::min(screen.width(), screen.height());
    EXPECT_DOUBLE_EQ(number->strokeWidth(), side * 0.025);
    EXPECT_DOUBLE_EQ(doodle->strokeWidth(), side * 0.0125);
    EXPECT_EQ(number->autocheckDelay(), std::chrono::milliseconds(750));
    EXPECT_EQ(doodle->autocheckDelay(), std::chrono::milliseconds(1000));
    EXPECT_DOUBLE_EQ(number->postWinDelay(), 1.0);
    EXPECT_DOUBLE_EQ(doodle->postWinDelay(), 2.0);
    // Read at each access.
    world.setRemote(RemoteSettings { .mathAutocheckDelay = 500, .doodleAutocheckDelay = 1500, .mathPostwinDelay = 0.5, .doodlePostwinDelay = 3 });
    EXPECT_EQ(number->autocheckDelay(), std::chrono::milliseconds(500));
    EXPECT_EQ(doodle->autocheckDelay(), std::chrono::milliseconds(1500));
    EXPECT_DOUBLE_EQ(number->postWinDelay(), 0.5);
    EXPECT_DOUBLE_EQ(doodle->postWinDelay(), 3.0);
}
