/*
 * Drives the win screen on a simulated run loop and checks its hand-over, content, random title,
 * repeated appearance, reward and redrawing. Most tests go through presentWin, which presents the
 * screen from the fixture's root and advances the loop until the transition is over; the title
 * test only loads the view, since it needs no presentation. Time moves only when a test advances
 * the loop, so a test can look at the state between a tap and the dismissal that follows it. The
 * completion set by presentWin writes to handedOver, which the tests read to learn whether, how
 * often and when the screen handed over.
 */
#include "Sources/Scenes/Game/GameWinViewController.hpp"

#include "Sources/Common/Controller/Popup/PopupTransitioningDelegate.hpp"
#include "Sources/Generated/Strings.hpp"
#include "platform/ui/animation/CAAnimation.hpp"
#include "platform/ui/app/WindowSurface.hpp"
#include "tests/Scenes/PopupFixture.hpp"
#include "tests/support/Snapshots.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

using namespace platform;

namespace {

class GameWinViewControllerTest : public PopupFixture {
protected:
    // The win screen presented as the game scene presents it, its transition finished.
    std::shared_ptr<GameWinViewController> presentWin(RandomWordSource random = systemRandomWord)
    {
        auto win = GameWinViewController::create(std::move(random));
        // Records the state of root at the moment of the call rather than just counting, so one
        // entry shows both that the completion ran and whether it ran before the dismissal had
        // ended. It must be set before any button is tapped.
        win->setCompletion([this] { handedOver.push_back(root->presentedViewController() != nullptr); });
        root->present(win, true);
        // One second is well beyond the 0.175 s transition, so callers get a screen that has
        // settled.
        loop.advance(1);
        return win;
    }

    // One entry per completion: whether the win screen was still presented.
    std::vector<bool> handedOver;
};

} // namespace

TEST_F(GameWinViewControllerTest, NextHandsOverOnceAfterTheDismissal)
{
    auto win = presentWin();
    ASSERT_EQ(root->presentedViewController(), win);
    auto& next = *win->optionsView()->actionButton();
    next.sendActions(UIControl::Event::touchUpInside);
    // Both taps arrive before the loop moves, so the second one meets a dismissal that is still
    // pending.
    next.sendActions(UIControl::Event::touchUpInside); // a double tap
    EXPECT_TRUE(handedOver.empty()) << "not before the dismissal";
    loop.advance(1);
    // A single false covers two rules: a second entry would mean the double tap handed over twice,
    // and true would mean the completion ran while the win screen was still presented.
    EXPECT_EQ(handedOver, std::vector<bool> { false });
    EXPECT_EQ(root->presentedViewController(), nullptr);
}

TEST_F(GameWinViewControllerTest, TheCardIsTheWinScreensContent)
{
    auto win = presentWin();
    const auto& popup = win->popup();
    EXPECT_EQ(popup->parent(), win);
    EXPECT_EQ(win->popupView(), popup->canvasView());
    EXPECT_EQ(win->modalPresentationStyle(), UIModalPresentationStyle::overCurrentContext);
    // The cast must succeed before the timings can be read, hence the ASSERT below it.
    auto transition = std::dynamic_pointer_cast<PopupTransitioningDelegate>(win->strongTransitioningDelegate());
    ASSERT_TRUE(transition);
    EXPECT_EQ(transition->duration(), 0.175);
    EXPECT_EQ(transition->scaleIn(), 0.8);
    EXPECT_EQ(transition->scaleOut(), 1.0);

    const auto& content = popup->content();
    EXPECT_EQ(content.media->size(), ImageAsset { "win_popup_doodles" }.image().size());
    EXPECT_EQ(content.icon->size(), ImageAsset { "win_popup_image" }.image().size());
    EXPECT_EQ(content.mediaOffset, -35);
    EXPECT_EQ(content.titleSpacing, 10);
    EXPECT_EQ(popup->messageLabel()->text(), Strings::Project::popupWinDescription());
    EXPECT_TRUE(popup->closeButton()->isHidden());
    EXPECT_EQ(popup->actionView(), win->optionsView());
    EXPECT_EQ(win->optionsView()->frame().size.height, 160);
    EXPECT_EQ(win->optionsView()->actionButton()->title(UIControl::State::normal), Strings::General::next());

    // Confetti over the whole screen, playing, letting every touch through.
    const auto& confetti = win->animationView();
    EXPECT_EQ(confetti->superview(), win->view().get());
    EXPECT_EQ(confetti->frame(), win->view()->bounds());
    EXPECT_FALSE(confetti->isUserInteractionEnabled());
    EXPECT_EQ(confetti->contentMode(), UIViewContentMode::scaleAspectFill);
    ASSERT_TRUE(confetti->hasAnimation()) << "confetti_animation.json is shipped";
    EXPECT_EQ(confetti->animationDuration(), 4.0);
    EXPECT_TRUE(confetti->isAnimationPlaying());
}

TEST_F(GameWinViewControllerTest, TheTitleIsOneOfTheSixCompliments)
{
    const auto compliments = GameWinViewController::compliments();
    ASSERT_EQ(compliments.size(), 6u);
    EXPECT_EQ(compliments.front(), Strings::General::complimentWow());
    EXPECT_EQ(compliments.back(), Strings::General::complimentAmazing());
    constexpr std::uint64_t max = std::numeric_limits<std::uint64_t>::max();
    struct Row {
        std::uint64_t word;
        std::size_t compliment;
    };
    // The words pin down how a random word becomes an index: by its place in the 64-bit range, not
    // by its remainder. Word 1 lies in the first sixth and gives 0, though 1 % 6 is 1; max gives
    // 5, though max % 6 is 3. max / 6 rounds down, so twice that falls just short of the third
    // sixth, and the 7 carries it over the edge to index 2.
    for (const Row& row : { Row { 1, 0 }, Row { max / 6 * 2 + 7, 2 }, Row { max, 5 } }) {
        auto win = GameWinViewController::create([word = row.word] { return word; });
        win->loadViewIfNeeded();
        EXPECT_EQ(win->popup()->titleLabel()->text(), compliments[row.compliment]) << row.word;
    }
    // With the default source the word can't be predicted, so these ten rounds check only that the
    // title is in the list, not which one it is.
    for (int shown = 0; shown < 10; ++shown) {
        auto win = GameWinViewController::create();
        win->loadViewIfNeeded();
        const auto title = win->popup()->titleLabel()->text().value_or("");
        EXPECT_NE(std::find(compliments.begin(), compliments.end(), title), compliments.end()) << title;
    }
}

TEST_F(GameWinViewControllerTest, EachAppearanceReplacesTheTurnOfTheDoodles)
{
    auto win = presentWin();
    auto& layer = win->popup()->mediaView()->layer();
    ASSERT_EQ(layer.animationKeys(), std::vector<std::string> { "transform.rotation" });
    // Held across the second appearance so that the last check can compare the two animations by
    // identity; their keys alone would look the same.
    const auto first = layer.animation("transform.rotation");
    EXPECT_EQ(first->duration, 10.0);
    EXPECT_EQ(first->repeatCount, std::numeric_limits<int>::max());

    // A full-screen screen over it and back: the win screen appears a second time.
    win->present(BaseViewController::create(), false);
    loop.advance(1);
    // The win screen is itself presenting here, so this takes down the screen above it and leaves
    // the win screen on root.
    win->dismiss(false);
    loop.advance(1);
    ASSERT_EQ(root->presentedViewController(), win);
    EXPECT_EQ(layer.animationKeys(), std::vector<std::string> { "transform.rotation" });
    EXPECT_NE(layer.animation("transform.rotation"), first) << "a new turn, not a second one";
}

TEST_F(GameWinViewControllerTest, ARewardedVideoAddsAHintAndTheCardStays)
{
    skipRewardedVideos();
    // Set before the screen is presented, so that a count of 3 afterwards means exactly one hint
    // was added.
    world.settings.app->hints = 2;
    auto win = presentWin();
    win->optionsView()->rewardButton()->sendActions(UIControl::Event::touchUpInside);
    loop.runUntilIdle(); // the "earned" effect is still playing
    EXPECT_EQ(hints(), 3);
    EXPECT_EQ(earnedSounds(), 1);
    EXPECT_EQ(root->presentedViewController(), win);
    EXPECT_EQ(win->presentedViewController(), nullptr);
    EXPECT_TRUE(handedOver.empty());
}

// The win screen drawn frame after frame by what changed (the confetti's new frames, the
// doodles turning), as the game's window draws it, shows what the whole screen drawn
// afresh shows: no piece of confetti or doodle is left where it was. And no frame draws
// most of the window again, not even the first, in which the doodles start turning: their
// bitmap's ink is known from the frame that drew it still.
TEST_F(GameWinViewControllerTest, FramesDrawnByWhatChangedEqualTheWholeScreen)
{
    auto win = presentWin();
    constexpr int width = 780, height = 1688;
    WindowSurface kept(width, height, 2);
    // This first draw is made outside the loop so that painting the whole window once doesn't
    // count towards mostRedrawn.
    kept.draw(*window);
    long long mostRedrawn = 0;
    // 45 frames at 60 per second cover 0.75 s, compared at frames 15, 30 and 45. With the second
    // spent in presentWin that makes 1.75 s at most, within the confetti's 4 s, so there is still
    // movement to compare.
    for (int frame = 1; frame <= 45; ++frame) {
        loop.advance(1.0 / 60);
        kept.draw(*window);
        mostRedrawn = std::max(mostRedrawn, kept.redrawnArea().area());
        if (frame % 15)
            continue;
        // A new surface has no earlier frame to carry over, which makes it the reference for the
        // one that is updated piece by piece.
        WindowSurface fresh(width, height, 2);
        fresh.drawWhole(*window);
        const auto partial = kept.image(), whole = fresh.image();
        ASSERT_TRUE(partial && whole);
        int differing = 0;
        for (std::size_t index = 0; index < partial->pixels().size(); ++index)
            differing += partial->pixels()[index] != whole->pixels()[index];
        EXPECT_EQ(differing, 0) << "frame " << frame;
        // EXPECT_EQ doesn't end the test, so both pictures of the first differing frame are still
        // written before the loop stops.
        if (differing) {
            writeSnapshot(*partial, "win_popup_partial_frame.png");
            writeSnapshot(*whole, "win_popup_whole_frame.png");
            break;
        }
    }
    // The limit is 780 * 1688 / 2 = 658320 pixels, and it applies to the worst single frame, not
    // to an average.
    EXPECT_LT(mostRedrawn, static_cast<long long>(width) * height / 2);
    ASSERT_TRUE(writeSnapshot(*kept.image(), "win_popup_confetti_frames.png"));
}
