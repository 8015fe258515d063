// The game scene at its first appearance: the drawing tutorials of the first two levels
// and the debug grid over the riddle picture.

#include "Sources/Common/View/AnimationAsset.hpp"
#include "Sources/Services/Tweaks/Tweaks.hpp"
#include "platform/ui/animation/AnimationView.hpp"
#include "platform/ui/controls/UIStackView.hpp"
#include "tests/Scenes/GameSceneFixture.hpp"
#include "tests/support/UITestSupport.hpp"
#include "tests/support/ScopedTweakStore.hpp"
#include "tests/support/TemporaryDirectory.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>

using namespace platform;

namespace {

using GameSceneTest = GameSceneFixture;

// The tutorial's animation without the pencil that draws: the line it leaves is what the
// player is shown to draw, the pencil's body reaches beyond it. The members keep their
// order, which the animation reader relies on ("ty" first).
nlohmann::ordered_json lineOnly(AnimationAsset asset)
{
    const auto file = Bundle::main().path(fileName(asset), "", animationsFolder);
    EXPECT_TRUE(file) << fileName(asset);
    std::ifstream input(file.value_or(""));
    auto animation = nlohmann::ordered_json::parse(input);
    auto layers = nlohmann::ordered_json::array();
    for (const auto& layer : animation.at("layers")) {
        if (layer.value("nm", "") != "pencil")
            layers.push_back(layer);
    }
    EXPECT_LT(layers.size(), animation.at("layers").size()) << "a pencil layer was left out";
    animation["layers"] = std::move(layers);
    return animation;
}

// The rectangle, in the paper's coordinates, of every pixel that the tutorial's line covers
// at some moment of one run of its loop, drawn in the overlay's place, at its size and with
// its content mode. A half-covered pixel counts; a faint edge of anti-aliasing does not.
// Leaves a picture of the paper with the overlay as the player sees it (the line drawn,
// two seconds into the loop) in the snapshots.
CGRect drawnLine(HeadlessUI& ui, AnimationView& tutorial, AnimationAsset asset, const std::string& snapshotName)
{
    TemporaryDirectory folder;
    std::ofstream(folder / "line.json") << lineOnly(asset).dump();
    auto line = AnimationView::create(folder / "line.json");
    line->setContentMode(tutorial.contentMode());
    line->setLoopMode(AnimationView::LoopMode::loop);
    line->setFrame(tutorial.frame());
    tutorial.superview()->addSubview(line);
    line->play();
    tutorial.play(); // in step with the line

    constexpr double scale = 2; // the headless screen's
    CGRect drawn = CGRect::null();
    const double step = 0.1;
    for (double time = 0; time < line->animationDuration(); time += step) {
        ui.screen().render(); // draws the frame due now
        const CGRect covered = pixels::bounds(*ui.screen().snapshot(line.get()),
            [](std::uint32_t argb) { return pixels::alpha(argb) >= 0x80; });
        if (!covered.isNull())
            drawn = drawn.united(CGRect::fromXYWH(covered.minX() / scale, covered.minY() / scale,
                covered.width() / scale, covered.height() / scale));
        if (time < 2 && time + step >= 2) {
            line->setHidden(true);
            writeSnapshot(*ui.screen().snapshot(tutorial.superview()), snapshotName);
            line->setHidden(false);
        }
        ui.advance(step);
    }
    line->removeFromSuperview();
    return drawn.offsetBy(tutorial.frame().minX(), tutorial.frame().minY());
}

// The "?" place of a picture with a missing part, as its generator recorded it, in the
// picture frame on screen.
CGRect emptyPlace(const std::string& picture, const CGRect& frame)
{
    std::ifstream file(EMPTY_PLACES);
    const auto entry = nlohmann::json::parse(file).at(picture);
    const CGFloat scale = frame.width() / entry["size"][0].get<CGFloat>();
    const auto& place = entry["place"];
    return CGRect::fromXYWH(frame.minX() + place[0].get<CGFloat>() * scale, frame.minY() + place[1].get<CGFloat>() * scale,
        place[2].get<CGFloat>() * scale, place[3].get<CGFloat>() * scale);
}

} // namespace

TEST_F(GameSceneTest, TheFirstLevelShowsTheStarUntilTheFirstStroke)
{
    open(level(0));
    auto tutorial = screen->tutorialView();
    ASSERT_TRUE(tutorial);
    EXPECT_EQ(tutorial->superview(), screen->canvasView()->contentView().get());
    // As wide as the picture and level with its bottom; the animation's canvas is a fifth
    // taller than wide, the top fifth above the picture for the pencil.
    const CGRect picture = screen->riddleFrame();
    EXPECT_EQ(describe(tutorial->frame()),
        describe(CGRect::fromXYWH(picture.minX(), picture.maxY() - picture.width() * 1.2, picture.width(), picture.width() * 1.2)));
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

// A player copies what the tutorial draws, where it draws it: the line must lie where the
// level accepts the answer. The star must lie in the first level's box as the answer check
// measures it and, since that box is the whole picture, in the "?" place of the picture
// that the player is asked to fill; the three in the second level's picture frame, where
// the digits are read. The line is read from the pixels of the animation drawn at the
// overlay's size and place on the screen.
TEST_F(GameSceneTest, EachTutorialDrawsItsAnswerWhereTheLevelAcceptsIt)
{
    struct Case {
        std::size_t level;
        AnimationAsset asset;
        const char* snapshot;
    };
    for (const auto& [position, asset, snapshotName] : { Case { 0, AnimationAsset::star, "game-tutorial-star-line.png" },
             Case { 1, AnimationAsset::three, "game-tutorial-three-line.png" } }) {
        SCOPED_TRACE(fileName(asset));
        open(level(position));
        auto tutorial = screen->tutorialView();
        ASSERT_TRUE(tutorial);
        const CGRect frame = screen->riddleFrame();
        const CGRect drawn = drawnLine(ui, *tutorial, asset, snapshotName);
        ASSERT_FALSE(drawn.isNull()) << "nothing is drawn";
        // Big enough to see and copy, not a dot that fits anywhere.
        EXPECT_GT(std::min(drawn.width(), drawn.height()), 40) << describe(drawn);

        const Riddle& riddle = level(position);
        if (const DoodleAnswer* answer = riddle.answer.doodleAnswer()) {
            EXPECT_TRUE(answer->box.rect(frame).contains(drawn))
                << "drawn " << describe(drawn) << ", accepted " << describe(answer->box.rect(frame));
            const auto& picture = riddle.content.as<Riddle::Content::IncompleteImage>()->image.name;
            EXPECT_TRUE(emptyPlace(picture, frame).contains(drawn))
                << "drawn " << describe(drawn) << ", the empty place " << describe(emptyPlace(picture, frame));
        } else {
            EXPECT_TRUE(frame.contains(drawn)) << "drawn " << describe(drawn) << ", the picture " << describe(frame);
        }
        navigation->popToRootViewController(false);
        ui.advance(1);
    }
}
