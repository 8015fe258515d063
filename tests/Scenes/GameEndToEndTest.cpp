// The first level played from start to end as a player plays it: opened as the gallery
// opens it (pushed with its slide, inside the banner scene), drawn with synthetic touches,
// judged by the shipped doodle model after the automatic check's pause, won and handed
// over; and the same level answered with a drawing that is not a star. Pictures of each
// step go to the build folder's snapshots, and the star's touches to "star-touches.txt"
// there (one "x y" line per touch, window points), for replaying on a real window.

#include "Sources/Generated/Strings.hpp"
#include "Sources/Scenes/Game/GameWinViewController.hpp"
#include "Sources/Scenes/Game/View/GameErrorView.hpp"
#include "tests/Scenes/GameSceneFixture.hpp"
#include "tests/support/StrokeDrawings.hpp"

#include <gtest/gtest.h>

#include <fstream>

using namespace platform;

namespace {

class GameEndToEndTest : public GameSceneFixture {
protected:
    GameEndToEndTest()
        : GameSceneFixture(1)
    {
        open(level(0), Recogniser::shipped, true);
    }

    // The drawing's rectangle: a 220-point square in the middle of the paper.
    CGRect drawingArea() const
    {
        const CGRect area = paper();
        return CGRect::fromXYWH(area.midX() - 110, area.midY() - 110, 220, 220);
    }
};

} // namespace

TEST_F(GameEndToEndTest, AStarWinsTheFirstLevel)
{
    ASSERT_TRUE(screen->tutorialView()) << "a fresh first level shows the star tutorial";
    snapshot("end-to-end-1-opened.png");
    const auto star = strokes::sampled(strokes::starCorners, drawingArea());
    {
        std::ofstream touchesFile(snapshotPath("star-touches.txt"));
        for (const CGPoint& point : star)
            touchesFile << point.x << ' ' << point.y << '\n';
    }
    draw(star);
    EXPECT_EQ(screen->tutorialView(), nullptr);
    snapshot("end-to-end-2-star-drawn.png");

    // The doodle pause (1 s) passes: the shipped model sees a star.
    ui.advance(1.05);
    EXPECT_EQ(world.stateOf(level(0).id), Riddle::State::solved);
    EXPECT_EQ(world.count("Riddle Solved"), 1u);
    EXPECT_TRUE(screen->errorView()->isHidden());
    snapshot("end-to-end-3-solved.png");

    ui.advance(2);
    auto win = std::dynamic_pointer_cast<GameWinViewController>(presented());
    ASSERT_TRUE(win);
    EXPECT_TRUE(world.playingFiles().contains(SoundFile::applauses().asset.name));
    snapshot("end-to-end-4-win-popup.png");

    press(*win->optionsView()->actionButton());
    EXPECT_EQ(gallery->calls, (std::vector<std::string> { "finish " + level(0).id }));
    press(*win->optionsView()->actionButton());
    EXPECT_EQ(gallery->calls.size(), 1u);
}

TEST_F(GameEndToEndTest, AnotherDrawingIsToldWhatItIsNot)
{
    draw(strokes::sampled(strokes::waveCorners, drawingArea()));
    ui.advance(1.05);
    ASSERT_FALSE(screen->errorView()->isHidden());
    EXPECT_EQ(screen->errorView()->badgeImage(), ImageAsset { "error_red_badge" }.image());
    const std::string message = screen->errorView()->message().value_or("");
    const std::string itsNot = Strings::Project::errorItsNot(std::string(""));
    EXPECT_TRUE(message == Strings::Project::errorIncorrectDrawing() || message.starts_with(itsNot)) << message;
    EXPECT_EQ(world.sounds.haptics.back(), (Haptic::Event { Haptic::Impact { Haptic::ImpactStyle::medium } }));
    EXPECT_TRUE(world.playingFiles().contains(SoundFile::errorPitch().asset.name));
    EXPECT_EQ(world.stateOf(level(0).id), Riddle::State::notSolved);
    EXPECT_EQ(world.count("Riddle Solved"), 0u);
    EXPECT_EQ(presented(), nullptr);
    EXPECT_TRUE(gallery->calls.empty());
    snapshot("end-to-end-5-wrong-drawing.png");
}
