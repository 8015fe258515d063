// The game scene at its first appearance: the drawing tutorials of the first two levels
// and the debug grid over the riddle picture.

#include "Sources/Services/Tweaks/Tweaks.hpp"
#include "platform/ui/animation/AnimationView.hpp"
#include "platform/ui/controls/UIStackView.hpp"
#include "tests/Scenes/GameSceneFixture.hpp"
#include "tests/support/UITestSupport.hpp"
#include "tests/support/ScopedTweakStore.hpp"

#include <gtest/gtest.h>

using namespace platform;

namespace {

using GameSceneTest = GameSceneFixture;

} // namespace

TEST_F(GameSceneTest, TheFirstLevelShowsTheStarUntilTheFirstStroke)
{
    open(level(0));
    auto tutorial = screen->tutorialView();
    ASSERT_TRUE(tutorial);
    const CGRect paperBounds = screen->canvasView()->contentView()->bounds();
    EXPECT_EQ(tutorial->superview(), screen->canvasView()->contentView().get());
    EXPECT_EQ(describe(tutorial->frame()),
        describe(CGRect::fromXYWH(paperBounds.width() * 0.25, 0, paperBounds.width() * 0.75, paperBounds.height() * 0.75)));
    EXPECT_FALSE(tutorial->isUserInteractionEnabled());
    EXPECT_TRUE(tutorial->isAnimationPlaying());
    EXPECT_EQ(tutorial->loopMode(), AnimationView::LoopMode::loop);
    // Above the picture, the drawing and the badge.
    EXPECT_EQ(screen->canvasView()->contentView()->subviews().back(), tutorial);
    snapshot("game-tutorial-star.png");

    // A stroke drawn under it (touches go through) takes it away at once, for good.
    const CGRect frame = tutorial->convertRectTo(tutorial->bounds(), nullptr);
    touches.down({ frame.midX(), frame.midY() }, 0.1);
    EXPECT_EQ(tutorial->superview(), nullptr);
    EXPECT_EQ(screen->tutorialView(), nullptr);
    touches.move({ frame.midX() + 30, frame.midY() }, 0.1);
    touches.up({ frame.midX() + 30, frame.midY() }, 0.1);
    EXPECT_EQ(screen->sketchViewController()->state().shapes.size(), 1u);
    press(*screen->toolbar()->eraseButton());
    EXPECT_EQ(screen->tutorialView(), nullptr);
}

TEST_F(GameSceneTest, TheSecondLevelShowsTheThreeAndLaterOnesNothing)
{
    open(level(1));
    auto three = screen->tutorialView();
    ASSERT_TRUE(three);
    const CGRect paperBounds = screen->canvasView()->contentView()->bounds();
    EXPECT_DOUBLE_EQ(three->frame().midX(), paperBounds.midX());
    EXPECT_DOUBLE_EQ(three->frame().midY(), paperBounds.midY());
    EXPECT_DOUBLE_EQ(three->frame().width(), paperBounds.width() * 0.75);
    snapshot("game-tutorial-three.png");
    for (std::size_t position : { 2, 3, 57 }) {
        navigation->popToRootViewController(false);
        ui.advance(1);
        open(level(position));
        EXPECT_EQ(screen->tutorialView(), nullptr) << position;
    }
}

TEST_F(GameSceneTest, ASolvedOrSkippedFirstLevelHasNoTutorial)
{
    for (const auto state : { Riddle::State::solved, Riddle::State::skipped }) {
        world.world.riddles.saveRiddleState(level(0).id, state);
        open(level(0));
        EXPECT_EQ(screen->tutorialView(), nullptr);
        navigation->popToRootViewController(false);
        ui.advance(1);
    }
}

TEST_F(GameSceneTest, TheShowGridTweakLaysTenByTenCellsOverThePicture)
{
    open(level(2));
    EXPECT_EQ(screen->gridView(), nullptr) << "off by default";
    navigation->popToRootViewController(false);
    ui.advance(1);

    ScopedTweakStore tweaks;
    Tweaks::store().set(Tweaks::showGrid, true);
    for (std::size_t position : { 2, 3 }) {
        SCOPED_TRACE(position);
        open(level(position));
        auto grid = screen->gridView();
        ASSERT_TRUE(grid);
        EXPECT_EQ(grid->superview(), screen->canvasView()->contentView().get());
        EXPECT_EQ(describe(grid->frame()), describe(screen->riddleFrame()));
        EXPECT_FALSE(grid->isUserInteractionEnabled());
        ui.loop().runUntilIdle();
        ASSERT_EQ(grid->arrangedSubviews().size(), 10u);
        const CGSize cell { grid->frame().width() / 10, grid->frame().height() / 10 };
        for (const auto& row : grid->arrangedSubviews()) {
            const auto& cells = std::static_pointer_cast<UIStackView>(row)->arrangedSubviews();
            ASSERT_EQ(cells.size(), 10u);
            for (const auto& each : cells) {
                EXPECT_NEAR(each->frame().width(), cell.width, 0.01);
                EXPECT_NEAR(each->frame().height(), cell.height, 0.01);
                EXPECT_DOUBLE_EQ(each->layer().borderWidth(), 0.5);
            }
        }
        snapshot("game-grid-level-" + std::to_string(position + 1) + ".png");
        navigation->popToRootViewController(false);
        ui.advance(1);
    }
}
