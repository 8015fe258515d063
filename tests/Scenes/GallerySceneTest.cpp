/*
 * Runs the gallery scene as the root of a headless window and follows levels from opening to
 * leaving. A test opens a riddle, ends it by calling didSkip or didExit on the game scene, lets
 * the slide finish, then reads the navigator's stack and the list of recorded service calls. The
 * order matters: the level-finished rule has its turn when the slide is over, not before. With the
 * services as set here, level 5 asks for a rating, while the other finished levels get an
 * interstitial once they reach the start index.
 */
#include "Sources/Scenes/Map/GalleryScene.hpp"

#include "Sources/Common/Controller/SlideTransitioningDelegate.hpp"
#include "Sources/Scenes/Banner/AdsBannerScene.hpp"
#include "Sources/Scenes/Game/GameScene.hpp"
#include "Sources/Scenes/Game/GameViewModel.hpp"
#include "Sources/Scenes/Settings/SettingsScene.hpp"
#include "Sources/Scenes/Store/StoreScene.hpp"
#include "tests/Scenes/GalleryFixture.hpp"
#include "tests/support/HeadlessUI.hpp"
#include "tests/support/Snapshots.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;
using namespace gallery;

namespace {

// The gallery scene as the window's root, with the level-finished rule's services
// recorded: "review", "interstitial" (with the remote start index below).
class GallerySceneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The settings belong to the shared AppWorld and outlast a test, so progress is cleared
        // before the scene is created.
        storeProgress({ });
        // The services are lambdas over the fixture, and startIndex is read when the rule runs, so
        // a test can change it with the scene already built.
        scene = GalleryScene::create(LevelFinishedServices {
            .askToRate = [] { return true; },
            .adsStartIndex = [this] { return startIndex; },
            .interstitialOnLevelFinish = [] { return true; },
            .requestReview = [this] { calls.push_back("review"); },
            .showInterstitial = [this](const InterstitialPlacement& placement) { calls.push_back("interstitial " + placement.name); },
        });
        ui.window().setRootViewController(scene);
        ui.loop().runUntilIdle();
    }

    const std::vector<std::shared_ptr<UIViewController>>& stack() { return scene->navigator()->viewControllers(); }
    // The game scene inside the banner scene at the stack's position.
    std::shared_ptr<GameScene> gameSceneAt(std::size_t position)
    {
        // Position 0 is the grid, so the first opened level sits at 1. A controller that is no
        // banner scene gives null, while a position past the top of the stack throws from at().
        auto banner = std::dynamic_pointer_cast<AdsBannerScene>(stack().at(position));
        return banner ? std::dynamic_pointer_cast<GameScene>(banner->content()) : nullptr;
    }
    int levelOf(const std::shared_ptr<GameScene>& game) { return game->gameViewController()->model()->displayIndex(); }
    // Lets a slide run to its end.
    void slide() { ui.advance(0.5); }

    HeadlessUI ui;
    std::int64_t startIndex = 5;
    std::vector<std::string> calls;
    // Declared last and so destroyed first among the members: its services capture the fixture and
    // write into calls, which has to outlive them.
    std::shared_ptr<GalleryScene> scene;
};

} // namespace

TEST_F(GallerySceneTest, TheGridIsTheBottomOfAStackThatSlides)
{
    EXPECT_EQ(scene->rootViewController(), scene->navigator());
    EXPECT_EQ(stack(), (std::vector<std::shared_ptr<UIViewController>> { scene->galleryViewController() }));
    auto slideDelegate = std::dynamic_pointer_cast<SlideTransitioningDelegate>(scene->navigator()->strongDelegate());
    ASSERT_NE(slideDelegate, nullptr);
    // slide() advances 0.5 s, twice this duration, so one call is enough to finish a push or a
    // pop.
    EXPECT_EQ(slideDelegate->duration(), 0.25);
    EXPECT_EQ(scene->galleryViewController()->delegate(), scene);
}

TEST_F(GallerySceneTest, AnOpenedLevelIsAGameSceneInsideABannerScenePushedOverTheGrid)
{
    int completions = 0;
    scene->openRiddle(riddleAtLevel(3), true, [&] { ++completions; });
    EXPECT_EQ(completions, 0) << "the completion waits for the end of the slide";
    slide();
    EXPECT_EQ(completions, 1);
    ASSERT_EQ(stack().size(), 2u);
    auto game = gameSceneAt(1);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(levelOf(game), 3);
    EXPECT_EQ(game->delegate().lock(), scene);
    // The level has a clear background, so the paper of the banner scene around it shows through.
    EXPECT_EQ(game->gameViewController()->background(), Background::clear());
    EXPECT_TRUE(game->view()->isDescendant(stack()[1]->view().get()));
    EXPECT_TRUE(stack()[1]->view()->isDescendant(&ui.window()));
    // A fresh paper texture behind every level.
    const auto& background = std::get<Background::Image>(static_cast<BaseViewController&>(*stack()[1]).background().value());
    ASSERT_TRUE(background.image);
    EXPECT_FALSE(background.image->isEmpty());
    ASSERT_TRUE(ui.screen().savePNG(snapshotPath("gallery_opened_level.png")));

    // Unanimated, the completion runs at once.
    scene->openRiddle(riddleAtLevel(4), false, [&] { ++completions; });
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(stack().size(), 3u);
}

TEST_F(GallerySceneTest, LevelsInARowStackUpUntilThePlayerLeavesThenTheRuleRunsForEach)
{
    scene->openRiddle(riddleAtLevel(5));
    slide();
    // Level 5 skipped: level 6 slides in over it, then level 5's scene is detached (its view
    // stays where it is) and the rule asks for a review.
    auto five = gameSceneAt(1);
    five->didSkip(five->gameViewController()->model()->riddle());
    EXPECT_TRUE(calls.empty()) << "nothing before the next level is on screen";
    slide();
    // The grid, level 5 and level 6: the finished level's banner scene keeps its place in the
    // stack although its game scene is detached.
    ASSERT_EQ(stack().size(), 3u);
    EXPECT_EQ(levelOf(gameSceneAt(2)), 6);
    EXPECT_EQ(five->parent(), nullptr);
    EXPECT_NE(five->view()->superview(), nullptr);
    // Level 5 also reaches the start index of 5, yet only the rating request is made: it takes the
    // interstitial's place.
    EXPECT_EQ(calls, (std::vector<std::string> { "review" }));

    // Level 6 finished the same way: the stack grows by one more.
    auto six = gameSceneAt(2);
    six->didSkip(six->gameViewController()->model()->riddle());
    slide();
    ASSERT_EQ(stack().size(), 4u);
    EXPECT_EQ(calls.back(), "interstitial level_finished");

    // Leaving level 7: back to the grid, then the rule for level 7.
    auto seven = gameSceneAt(3);
    seven->didExit(seven->gameViewController()->model()->riddle());
    EXPECT_EQ(calls.size(), 2u);
    slide();
    // One exit removes the three level scenes together, and the rule adds one call for level 7
    // without repeating those for 5 and 6.
    EXPECT_EQ(stack(), (std::vector<std::shared_ptr<UIViewController>> { scene->galleryViewController() }));
    EXPECT_EQ(calls, (std::vector<std::string> { "review", "interstitial level_finished", "interstitial level_finished" }));
}

TEST_F(GallerySceneTest, AfterTheLastLevelOrAStrangerTheGridComesBackThenTheRuleRuns)
{
    const Riddle last = riddleAtLevel(levelCount());
    scene->openRiddle(last, false, nullptr);
    auto game = gameSceneAt(1);
    game->didSkip(last);
    slide();
    EXPECT_EQ(stack().size(), 1u);
    EXPECT_EQ(calls, (std::vector<std::string> { "interstitial level_finished" }));

    // A riddle that is not in the catalogue: back to the grid, counted as level 1.
    Riddle stranger = riddleAtLevel(9);
    stranger.id = "not-a-level";
    // The start index is inclusive: level 1 with index 1 gets an interstitial, and with index 5
    // further down it gets none.
    startIndex = 1;
    int completions = 0;
    scene->openRiddle(riddleAtLevel(2), false, nullptr);
    // openNextRiddle handles the navigation and does not run the rule; levelFinished does. That is
    // why the final count is 2: one call for the last level and one for the stranger.
    scene->openNextRiddle(stranger, [&] { ++completions; });
    slide();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(stack().size(), 1u);
    scene->levelFinished(stranger);
    EXPECT_EQ(calls.back(), "interstitial level_finished");
    startIndex = 5;
    scene->levelFinished(stranger);
    EXPECT_EQ(calls.size(), 2u) << "level 1 is below the start index";
}

TEST_F(GallerySceneTest, ClosingLevelFiveAsksForAReviewOnceTheGridIsBack)
{
    scene->openRiddle(riddleAtLevel(5), false, nullptr);
    gameSceneAt(1)->didExit(riddleAtLevel(5));
    EXPECT_TRUE(calls.empty());
    slide();
    EXPECT_EQ(stack().size(), 1u);
    EXPECT_EQ(calls, (std::vector<std::string> { "review" }));
}

TEST_F(GallerySceneTest, TheSettingsArePushedOverTheGridAndPoppedWhenTheyClose)
{
    scene->openSettings();
    slide();
    ASSERT_EQ(stack().size(), 2u);
    auto settings = std::dynamic_pointer_cast<SettingsScene>(stack().back());
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->delegate(), scene);
    scene->settingsSceneDidClose(*settings);
    slide();
    EXPECT_EQ(stack().size(), 1u);
}

TEST_F(GallerySceneTest, TheStoreOpensOverTheWholeScreenFromTheGallery)
{
    scene->openStore();
    slide();
    // The store is presented rather than pushed, so it is looked for here and not in the stack.
    auto store = std::dynamic_pointer_cast<StoreScene>(scene->presentedViewController());
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->modalPresentationStyle(), UIModalPresentationStyle::overFullScreen);
    EXPECT_EQ(store->placement().name, "Gallery");
    EXPECT_EQ(StoreScene::lastSource(), "Gallery");
}
