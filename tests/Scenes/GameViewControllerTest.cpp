// The game screen inside its scene, opened as the gallery opens it, driven by touches and
// the virtual clock: the layout, when the drawing is checked, how verdicts show, the
// toolbar's and the bar's actions with their popups, and the win.

#include "Sources/Common/View/RewardOptionsView.hpp"
#include "Sources/Generated/Strings.hpp"
#include "Sources/Scenes/Game/GameWinViewController.hpp"
#include "Sources/Scenes/Game/View/GameErrorView.hpp"
#include "Sources/Scenes/Game/View/RiddleContentView.hpp"
#include "Sources/Scenes/Game/View/RiddleExpressionView.hpp"
#include "UtilsCore/Sources/Extensions/CoreGraphics/CGGeometry+Extensions.hpp"
#include "UtilsCore/Sources/Interface/ExtendedButton.hpp"
#include "platform/ui/animation/AnimationView.hpp"
#include "tests/Scenes/GameSceneFixture.hpp"
#include "tests/support/UITestSupport.hpp"

#include <gtest/gtest.h>

#include <functional>

using namespace platform;

namespace {

// Adds measuring helpers to the scene fixture: rectangles in the screen's coordinates, a view's
// place among its siblings and the number of failure haptics so far.
class GameViewControllerTest : public GameSceneFixture {
protected:
    // Automatic checking off: checks happen on the check button only.
    void checkByButton() { world.world.settings.app->autocheckAnswer = false; }

    // Converts the view's bounds, not its frame, so the result is right however deeply the view is
    // nested.
    CGRect inRoot(UIView& view) const { return view.convertRectTo(view.bounds(), screen->view().get()); }
    // Later siblings are drawn above earlier ones, so a smaller index means further back. A view
    // that is not a child of the parent yields the number of children, which would compare as
    // frontmost.
    std::size_t index(UIView& parent, const UIView& child) const
    {
        const auto& children = parent.subviews();
        return static_cast<std::size_t>(
            std::find_if(children.begin(), children.end(), [&](const auto& view) { return view.get() == &child; }) - children.begin());
    }
    // Counts medium impacts since the fixture was set up, so callers compare with an earlier
    // count. The verdict test also presses buttons and expects no change, which relies on a tap's
    // own feedback being of another kind.
    std::size_t failureHaptics() const
    {
        return static_cast<std::size_t>(std::count(world.sounds.haptics.begin(), world.sounds.haptics.end(),
            Haptic::Event { Haptic::Impact { Haptic::ImpactStyle::medium } }));
    }
};

} // namespace

// ---- layout ----

TEST_F(GameViewControllerTest, TheScreenIsLaidOutInElevenSteps)
{
    // stripHasRoom tells whether the expression strip above the canvas takes a quarter of the
    // width or collapses to no height.
    struct Row {
        const char* what;
        std::size_t level;
        bool stripHasRoom;
    };
    for (const Row& row : { Row { "a picture riddle", 3, true }, Row { "an incomplete picture", 0, false } }) {
        SCOPED_TRACE(row.what);
        open(level(row.level));
        const CGRect root = screen->view()->bounds();
        const double width = root.width();
        EXPECT_EQ(describe(inRoot(*screen->toolbar())), describe(CGRect::fromXYWH(0, root.height() - 60, width, 60)));
        EXPECT_EQ(describe(inRoot(*screen->navigationBar())), describe(CGRect::fromXYWH(0, 0, width, 75)));
        // At a width of 390 the strip is 97.5 high and the canvas starts at 80 + 97.5 + 5 = 182.5;
        // without a strip it starts at 80 + 0 + 25 = 105.
        const double stripHeight = row.stripHasRoom ? width * 0.25 : 0;
        EXPECT_EQ(describe(inRoot(*screen->riddleExpressionView())), describe(CGRect::fromXYWH(0, 80, width, stripHeight)));
        const double canvasTop = 80 + stripHeight + (row.stripHasRoom ? 5 : 25);
        const CGRect canvas = inRoot(*screen->canvasView());
        // The canvas ends 70 above the bottom edge, which leaves 10 points between it and the
        // 60-point toolbar.
        EXPECT_EQ(describe(canvas), describe(CGRect::fromXYWH(20, canvasTop, width - 40, root.height() - 70 - canvasTop)));
        const CGRect check = inRoot(*screen->checkButton());
        EXPECT_DOUBLE_EQ(check.maxX(), canvas.maxX() - 18);
        EXPECT_DOUBLE_EQ(check.minY(), canvas.minY() + 10);
        // The picture, the drawing over it and the badge over both fill the paper.
        UIView& paperView = *screen->canvasView()->contentView();
        const UIView& drawing = *screen->sketchViewController()->view();
        EXPECT_EQ(screen->riddleContentView()->frame(), paperView.bounds());
        EXPECT_EQ(drawing.frame(), paperView.bounds());
        // Sibling order decides what covers what: the drawing must lie over the picture, and the
        // verdict badge over the drawing.
        EXPECT_LT(index(paperView, *screen->riddleContentView()), index(paperView, drawing));
        EXPECT_LT(index(paperView, drawing), index(paperView, *screen->errorView()));
        EXPECT_DOUBLE_EQ(screen->errorView()->frame().maxY(), paperView.bounds().maxY());
        EXPECT_DOUBLE_EQ(screen->errorView()->frame().width(), paperView.bounds().width());
        // The check button overlaps the canvas, so it has to come after it among the siblings to
        // be seen and touched.
        EXPECT_LT(index(*screen->view(), *screen->canvasView()), index(*screen->view(), *screen->checkButton()));
        EXPECT_DOUBLE_EQ(screen->sketchViewController()->strokeWidth(), model->strokeWidth());
        EXPECT_EQ(screen->navigationBar()->state(), model->navigationState());
        EXPECT_TRUE(screen->errorView()->isHidden());
        snapshot(std::string("game-screen-level-") + std::to_string(row.level + 1) + ".png");
        // Each row opens its own screen, so the last one is popped and given time to leave before
        // the next is opened.
        navigation->popToRootViewController(false);
        ui.advance(1);
    }
}

// ---- when the drawing is checked ----

TEST_F(GameViewControllerTest, TheAutomaticCheckWaitsUntilTheDrawingRests)
{
    // A cat is a wrong answer for this level, so the level stays open after a check and later
    // checks can be counted.
    recognition.candidates = { { "cat", 0.9 } };
    open(level(3)); // a doodle answer: 1000 ms
    ui.advance(5);
    EXPECT_EQ(recognition.checks(), 0u) << "the sketch as it was at loading is not checked";
    EXPECT_TRUE(screen->checkButton()->isHidden());

    // The second stroke comes 0.9 s into the 1 s pause. After another 0.9 s the first stroke is
    // 1.8 s old, yet nothing has run, because the pause counts from the last stroke; 0.2 s more
    // completes it.
    scribble();
    ui.advance(0.9);
    scribble(); // within the pause: it starts again
    ui.advance(0.9);
    EXPECT_EQ(recognition.checks(), 0u);
    ui.advance(0.2);
    EXPECT_EQ(recognition.checks(), 1u);
    EXPECT_FALSE(screen->errorView()->isHidden());

    // Never while a stroke goes on, however long the finger rests.
    const CGRect area = paper();
    // The finger goes down and moves but is not lifted, which leaves the stroke in progress during
    // the 3 s wait below.
    touches.down({ area.midX(), area.minY() + 40 }, 0.1);
    touches.move({ area.midX() + 40, area.minY() + 40 }, 0.1);
    EXPECT_TRUE(screen->errorView()->isHidden()) << "a new stroke hides the verdict";
    ui.advance(3);
    EXPECT_EQ(recognition.checks(), 1u);
    touches.up({ area.midX() + 40, area.minY() + 40 }, 0.1);
    // The pause counts from the lift of the finger, so 1.1 s after it the second check has run.
    ui.advance(1.1);
    EXPECT_EQ(recognition.checks(), 2u);
}

TEST_F(GameViewControllerTest, ANumberLevelIsCheckedAfterItsShorterPauseAndWonSooner)
{
    // The level asks for 3, so this check wins.
    recognition.number = 3;
    open(level(1)); // a number answer: 750 ms before the check, 1 s before the win popup
    scribble();
    // 0.7 s is short of the 750 ms pause and 0.8 s is past it.
    ui.advance(0.7);
    EXPECT_EQ(recognition.checks(), 0u);
    ui.advance(0.1);
    EXPECT_EQ(recognition.checks(), 1u);
    EXPECT_TRUE(screen->hasEnded());

    // The check ran at 0.75 s and the popup is due 1 s later, at 1.75 s. This step reaches 1.7 s,
    // the next one 1.8 s.
    ui.advance(0.9);
    EXPECT_EQ(presented(), nullptr);
    ui.advance(0.1);
    EXPECT_NE(std::dynamic_pointer_cast<GameWinViewController>(presented()), nullptr);
}

TEST_F(GameViewControllerTest, SwitchingAutomaticCheckingOffDropsTheWaitingCheckAndShowsTheButton)
{
    recognition.candidates = { { "cat", 0.9 } };
    open(level(3));
    scribble();
    ui.advance(0.5);
    world.world.settings.app->autocheckAnswer = false;
    // The loop is run before the button is looked at, so that work queued by the change of the
    // setting is done.
    ui.loop().runUntilIdle();
    EXPECT_FALSE(screen->checkButton()->isHidden());
    // Half of the pause had passed when checking was switched off; 3 s without a check shows that
    // the waiting check was dropped and not just delayed.
    ui.advance(3);
    EXPECT_EQ(recognition.checks(), 0u);
    press(*screen->checkButton());
    // The button checks without the pause: no time is advanced between the press and this count.
    EXPECT_EQ(recognition.checks(), 1u);
    world.world.settings.app->autocheckAnswer = true;
    ui.loop().runUntilIdle();
    EXPECT_TRUE(screen->checkButton()->isHidden());
}

TEST_F(GameViewControllerTest, VerdictsShowTheirBadgeAndTheFailureFeedbackEveryTime)
{
    // With automatic checking off, the verdicts and haptics counted here come from the explicit
    // checks alone.
    checkByButton();
    const UIImage red = ImageAsset { "error_red_badge" }.image();
    const UIImage green = ImageAsset { "error_green_badge" }.image();
    // badge points to one of the two images above, which outlive the rows. The pointer itself is
    // later compared with &red to name the snapshot.
    struct Row {
        const char* what;
        std::size_t level;
        std::vector<DoodleCandidate> candidates;
        std::optional<std::int64_t> number;
        std::string message;
        const UIImage* badge;
    };
    const std::vector<Row> rows {
        { "a wrong drawing", 3, { { "cat", 0.9 } }, std::nullopt, Strings::Project::errorItsNot(localizedName(Doodle::cat)), &red },
        { "a wrong number", 1, {}, 7, Strings::Project::errorItsNot(std::string("7")), &red },
        // The aquarium's fish belongs between 0.3 and 0.8 of the picture's height; the
        // scribble at the top of the paper is above the picture.
        { "the right drawing in the wrong place", 2, { { "fish", 0.9 } }, std::nullopt, Strings::Project::errorMisplaced(), &green },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        recognition.candidates = row.candidates;
        recognition.number = row.number;
        open(level(row.level));
        const CGRect area = paper();
        // A short, nearly flat stroke 4 to 6 points below the paper's top edge. For the two wrong
        // answers its place does not matter; for the fish it is what makes the drawing misplaced.
        draw({ { area.midX() - 20, area.minY() + 4 }, { area.midX() + 20, area.minY() + 6 } });
        // Haptics add up over the rows, so each row counts from its own starting value.
        const std::size_t before = failureHaptics();
        for (int time = 1; time <= 2; ++time) {
            // The same drawing is checked twice by sending the control event directly. The message
            // is the same the second time, yet sound and haptic must come again.
            screen->checkButton()->sendActions(UIControl::Event::touchUpInside);
            EXPECT_TRUE(world.playingFiles().contains(SoundFile::errorPitch().asset.name));
            ui.advance(1);
            EXPECT_FALSE(screen->errorView()->isHidden());
            EXPECT_EQ(screen->errorView()->message(), row.message);
            EXPECT_EQ(screen->errorView()->badgeImage(), *row.badge);
            EXPECT_EQ(failureHaptics(), before + time) << "also when the message does not change";
        }
        snapshot(std::string("game-verdict-") + (row.badge == &red ? "red" : "green") + "-level-" + std::to_string(row.level + 1) + ".png");
        // Nothing to check (an erased canvas): the message goes, no sound.
        press(*screen->toolbar()->eraseButton());
        press(*screen->checkButton());
        EXPECT_TRUE(screen->errorView()->isHidden());
        // Still the two failures from the loop above: a check of an empty sketch gives no verdict
        // and adds no feedback.
        EXPECT_EQ(failureHaptics(), before + 2);
        navigation->popToRootViewController(false);
        ui.advance(1);
    }
    // The wrong drawing on level 3 must leave its saved state as it was.
    EXPECT_EQ(world.stateOf("3"), Riddle::State::notSolved);
}

TEST_F(GameViewControllerTest, TheCheckFrameIsThePictureAsFittedOnThePaper)
{
    open(level(2)); // an incomplete picture
    const CGRect bounds = screen->riddleContentView()->bounds();
    const UIImage picture = ImageAsset { "aquarium_task" }.image();
    EXPECT_EQ(describe(screen->riddleFrame()), describe(aspectFitRect(CGRect { CGPoint {}, picture.size() }, bounds)));
    // Without this the comparison above would prove little: were the fitted picture to fill its
    // view exactly, a frame that ignored the picture's proportions would pass too.
    EXPECT_NE(describe(screen->riddleFrame()), describe(bounds));
    navigation->popToRootViewController(false);
    ui.advance(1);
    open(level(3)); // a picture above the paper: the whole paper
    EXPECT_EQ(describe(screen->riddleFrame()), describe(screen->riddleContentView()->bounds()));
}

// ---- the toolbar and the bar ----

TEST_F(GameViewControllerTest, SkipAndHintOpenThePopupTheHintCountAllows)
{
    struct Row {
        int hints;
        std::string afterSkip;
        std::string afterHint;
        int hintsLeft;
    };
    const std::string noHints = Strings::Project::popupNoHints();
    // A skip costs two hints and a hint one. With one hint the skip button therefore leads to the
    // no-hints popup while the hint button still shows the answer; with two, both are affordable.
    const std::vector<Row> rows {
        { 0, noHints, noHints, 0 },
        { 1, noHints, Strings::Project::theAnswerIs(), 0 },
        { 2, Strings::Project::skipLevel(), Strings::Project::theAnswerIs(), 1 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.hints);
        world.world.settings.app->hints = row.hints;
        open(level(5));
        press(*screen->toolbar()->skipButton());
        EXPECT_EQ(popupTitle(), row.afterSkip);
        dismissAll();
        // Opening the skip popup and dismissing it costs nothing; hints are taken when the skip is
        // confirmed.
        EXPECT_EQ(world.world.settings.app->hints.value(), row.hints);
        press(*screen->toolbar()->hintButton());
        EXPECT_EQ(popupTitle(), row.afterHint);
        EXPECT_EQ(world.world.settings.app->hints.value(), row.hintsLeft);
        dismissAll();
        navigation->popToRootViewController(false);
        ui.advance(1);
    }
    // The rows with one and two hints showed an answer; the row with none did not.
    EXPECT_EQ(world.count("Hint Showed"), 2u);
    EXPECT_EQ(world.count("Riddle Skipped"), 0u);
    EXPECT_TRUE(gallery->calls.empty());
}

TEST_F(GameViewControllerTest, AConfirmedSkipPaysSavesAndHandsTheLevelOverOnce)
{
    // A skip costs two, so 3 hints become 1 after the confirmation below.
    world.world.settings.app->hints = 3;
    recognition.candidates = { { "cat", 0.9 } };
    open(level(5));
    // Closed: nothing happens.
    press(*screen->toolbar()->skipButton());
    press(*popup()->closeButton());
    EXPECT_EQ(world.world.settings.app->hints.value(), 3);
    EXPECT_EQ(world.stateOf("5"), Riddle::State::notSolved);

    scribble(); // a check waits for its pause
    press(*screen->toolbar()->skipButton());
    // In the skip popup the action view is the button itself, whereas the no-hints popup has a
    // RewardOptionsView there.
    auto skip = std::dynamic_pointer_cast<UIButton>(popup()->actionView());
    ASSERT_TRUE(skip);
    press(*skip);
    EXPECT_EQ(world.world.settings.app->hints.value(), 1);
    EXPECT_EQ(world.stateOf("5"), Riddle::State::skipped);
    EXPECT_EQ(gallery->calls, (std::vector<std::string> { "finish 5" }));
    EXPECT_TRUE(screen->hasEnded());
    // Longer than the 1 s pause the scribble had started, so a check left waiting would have run
    // by now.
    ui.advance(3);
    EXPECT_EQ(recognition.checks(), 0u) << "no check once the skip was confirmed";
    // The screen may still be on screen while the gallery moves on: it does nothing more.
    press(*screen->toolbar()->skipButton());
    EXPECT_EQ(presented(), nullptr);
    // Exit is called directly, and the gallery must not receive an "exit 5" after its "finish 5".
    screen->didPressExit();
    EXPECT_EQ(gallery->calls, (std::vector<std::string> { "finish 5" }));
}

TEST_F(GameViewControllerTest, TheNoHintsPopupOpensTheStoreOnlyWhenChosen)
{
    // With no hints, the hint button and the skip button both lead to the no-hints popup.
    world.world.settings.app->hints = 0;
    open(level(5));
    press(*screen->toolbar()->hintButton());
    ASSERT_TRUE(popup());
    press(*popup()->closeButton());
    EXPECT_EQ(presented(), nullptr);

    press(*screen->toolbar()->skipButton());
    ASSERT_TRUE(popup());
    // The cast is not checked at run time. It relies on this being the no-hints popup, which the
    // hint count of 0 set above ensures.
    auto& options = static_cast<RewardOptionsView&>(*popup()->actionView());
    press(*options.actionButton());
    auto store = presented();
    ASSERT_TRUE(store);
    // The store is told apart from the popups by not being a ContentPopup and by covering the full
    // screen.
    EXPECT_FALSE(std::dynamic_pointer_cast<ContentPopup>(store));
    EXPECT_EQ(store->modalPresentationStyle(), UIModalPresentationStyle::overFullScreen);
    dismissAll();

    // The hint counter in the bar opens it too.
    press(*screen->navigationBar()->hintsControl());
    ASSERT_TRUE(presented());
    EXPECT_EQ(presented()->modalPresentationStyle(), UIModalPresentationStyle::overFullScreen);
}

TEST_F(GameViewControllerTest, AHintIsPaidOnlyForAPopupThatShows)
{
    world.world.settings.app->hints = 2;
    open(level(5));
    // Something already covers the screen: the platform refuses the hint popup.
    auto cover = BaseViewController::create();
    cover->setModalPresentationStyle(UIModalPresentationStyle::overFullScreen);
    scene->present(cover, false);
    ui.advance(1);
    // Called directly, since the cover lies over the toolbar button.
    screen->didPressHint();
    ui.advance(1);
    EXPECT_EQ(presented(), cover);
    // The count is untouched and no event is sent, so payment depends on the popup really being
    // shown and not on the press.
    EXPECT_EQ(world.world.settings.app->hints.value(), 2);
    EXPECT_EQ(world.count("Hint Showed"), 0u);
    dismissAll();

    press(*screen->toolbar()->hintButton());
    EXPECT_EQ(popupTitle(), Strings::Project::theAnswerIs());
    EXPECT_EQ(world.world.settings.app->hints.value(), 1);
    EXPECT_EQ(world.count("Hint Showed"), 1u);
}

TEST_F(GameViewControllerTest, ACheckDueBehindACoverRunsAfterThePauseOnceTheCoverHasGone)
{
    recognition.candidates = { { "cat", 0.9 } };
    // cover presents something over the screen and is run within the pause that the scribble
    // started; checks is the number expected on top of those of earlier rows.
    struct Row {
        const char* what;
        std::function<void()> cover;
        bool erasedUnderTheCover;
        std::size_t checks;  // once the cover has gone and the pause has passed
    };
    const auto hint = [this] { press(*screen->toolbar()->hintButton()); };
    const std::vector<Row> rows {
        { "the hint popup", hint, false, 1 },
        { "the hint store",
            [this] {
                // Opened by a direct call; the extra second gives the presentation time to finish.
                screen->didPressStore();
                ui.advance(1);
            },
            false, 1 },
        // An empty sketch has nothing to check.
        { "the hint popup, the drawing erased meanwhile", hint, true, 0 },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        world.world.settings.app->hints = 2;
        open(level(5));  // a doodle answer: a pause of 1000 ms
        // The recogniser's count goes on over all rows, so each row measures from here.
        const auto before = recognition.checks();
        scribble();
        row.cover();  // within the pause; it passes while the cover is up
        ASSERT_TRUE(presented());
        if (row.erasedUnderTheCover)
            screen->didPressErase();
        ui.advance(3);
        EXPECT_EQ(recognition.checks(), before) << "no check runs behind the cover";
        navigation->dismiss(false);
        // The stroke is more than 3 s old by now, so a check that only waited for the cover to go
        // would already have run. A fresh 1 s pause has, 0.5 s in, still to end; the 0.7 s below
        // takes it to 1.2 s.
        ui.advance(0.5);
        EXPECT_EQ(recognition.checks(), before) << "the pause starts again when the cover goes";
        ui.advance(0.7);
        EXPECT_EQ(recognition.checks(), before + row.checks);
        ui.advance(3);
        EXPECT_EQ(recognition.checks(), before + row.checks) << "once";
        navigation->popToRootViewController(false);
        ui.advance(1);
    }
}

TEST_F(GameViewControllerTest, EraseRestartsClearsTheDrawingAndHidesTheVerdict)
{
    checkByButton();
    recognition.candidates = { { "cat", 0.9 } };
    open(level(5));
    scribble();
    press(*screen->checkButton());
    // A condition for the rest: the verdict has to be visible first, or finding it hidden after
    // the erase would show nothing.
    ASSERT_FALSE(screen->errorView()->isHidden());
    press(*screen->toolbar()->eraseButton());
    EXPECT_TRUE(screen->errorView()->isHidden());
    EXPECT_TRUE(screen->sketchViewController()->state().shapes.empty());
    EXPECT_EQ(world.count("Riddle Restart"), 1u);
}

TEST_F(GameViewControllerTest, ExitSendsItsEventThenLeavesOnce)
{
    open(level(5));
    press(*screen->navigationBar()->exitButton());
    // The event has to be the last one sent, with the riddle's id as its only parameter.
    EXPECT_EQ(world.eventNames().back(), "Riddle Closed");
    EXPECT_EQ(world.analytics->events.back().params, (AnalyticsEvent::Parameters { { "Riddle", "5" } }));
    EXPECT_EQ(gallery->calls, (std::vector<std::string> { "exit 5" }));
    // The second press must not reach the gallery again; its list still holds the one entry.
    press(*screen->navigationBar()->exitButton());
    EXPECT_EQ(gallery->calls, (std::vector<std::string> { "exit 5" }));
}

// ---- the win ----

TEST_F(GameViewControllerTest, TheWinRunsOnceAndTheLevelIsHandedOverOnce)
{
    // This label matches the answer of level 3, so the automatic check wins the level.
    recognition.candidates = { { "hot air balloon", 0.9 } };
    open(level(3));
    EXPECT_EQ(world.count("Riddle Opened"), 1u);
    scribble();
    // Just past the 1 s pause. The extra 0.05 s matters again below, when the delay before the
    // popup is measured.
    ui.advance(1.05);
    // Solved: saved, announced, the drawing gone, the answer shown, no more touches.
    EXPECT_EQ(world.stateOf("3"), Riddle::State::solved);
    EXPECT_EQ(world.count("Riddle Solved"), 1u);
    EXPECT_TRUE(screen->sketchViewController()->state().shapes.empty());
    EXPECT_TRUE(screen->hasEnded());
    EXPECT_FALSE(screen->view()->isUserInteractionEnabled());
    ASSERT_TRUE(screen->fireworksView());
    EXPECT_EQ(screen->fireworksView()->superview(), screen->view().get());
    EXPECT_FALSE(screen->canvasView()->layer().animationKeys().empty());
    EXPECT_TRUE(world.sounds.haptics.back() == Haptic::Event { Haptic::Notification { Haptic::NotificationType::success } });
    // Touches and commands do nothing now; another check cannot win again.
    scribble();
    // The view takes no touches now, so these presses do not arrive. The two direct calls that
    // follow pass by that barrier and test that the screen itself refuses to win twice.
    press(*screen->toolbar()->skipButton());
    EXPECT_EQ(presented(), nullptr);
    screen->showVerdict(screen->sketchViewController()->state());
    screen->showWin();
    EXPECT_EQ(world.count("Riddle Solved"), 1u);

    // After the post-win delay (2 s for a doodle) the win popup, with applause.
    ui.advance(0.5);
    EXPECT_EQ(presented(), nullptr);
    // The win came at about 1.0 s and the popup is due at 3.0 s. The steps make 1.05 + 0.5 + 1.5 =
    // 3.05 s, just past it.
    ui.advance(1.5);
    auto win = std::dynamic_pointer_cast<GameWinViewController>(presented());
    ASSERT_TRUE(win);
    EXPECT_TRUE(world.playingFiles().contains(SoundFile::applauses().asset.name));
    snapshot("game-win-popup.png");
    // Announces the same win to the scene once more; the popup already up must stay and not be
    // replaced.
    scene->didSolve(model->riddle());
    ui.advance(1);
    EXPECT_EQ(presented(), win) << "one win popup per level";

    // "Next" hands the level over, once.
    press(*win->optionsView()->actionButton());
    EXPECT_EQ(gallery->calls, (std::vector<std::string> { "finish 3" }));
    // Leaving after the level was handed over must not add an "exit 3".
    screen->didPressExit();
    EXPECT_EQ(gallery->calls, (std::vector<std::string> { "finish 3" }));
}
