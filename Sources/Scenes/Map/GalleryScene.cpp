/*
 * Turns the taps and level endings reported by the grid, game and settings screens into moves on
 * one navigation stack. A finished level leads to openNextRiddle and an abandoned one to
 * closeRiddle; both run the level-finished rule from the transition's completion, so it acts on
 * the screen the player ends up on. Those completions outlive the call that made them, so they
 * hold the scene weakly and the riddle by value.
 */
#include "Sources/Scenes/Map/GalleryScene.hpp"

#include "Sources/Catalogue/Assets/ImageAsset.hpp"
#include "Sources/Common/Controller/SlideTransitioningDelegate.hpp"
#include "Sources/Scenes/Banner/AdsBannerScene.hpp"
#include "Sources/Scenes/Game/GameScene.hpp"
#include "Sources/Scenes/Game/GameViewController.hpp"
#include "Sources/Scenes/Game/GameViewModel.hpp"
#include "Sources/Scenes/Game/HintStorePresentation.hpp"
#include "Sources/Scenes/Settings/SettingsScene.hpp"
#include "Sources/Services/AppWorld/AppWorld.hpp"
#include "UtilsCore/Sources/Extensions/Foundation/Collection+Extensions.hpp"
#include "UtilsCore/Sources/Extensions/UIKit/UINavigationController+Extensions.hpp"

using namespace platform;

namespace {

constexpr double slideDuration = 0.25;

// The level number of a riddle, counted from 1; a riddle that is not in the catalogue
// counts as the first.
std::int64_t levelNumber(const Riddle& riddle)
{
    return static_cast<std::int64_t>(AppWorld::shared().riddles.indexOfRiddle(riddle.id).value_or(0)) + 1;
}

} // namespace

std::shared_ptr<GalleryScene> GalleryScene::create(LevelFinishedServices services)
{
    return make<GalleryScene>(std::move(services));
}

// The base class is built before navigator_ exists, so it gets an empty controller that
// viewDidLoad later swaps for the stack.
GalleryScene::GalleryScene(LevelFinishedServices services)
    : ContainerViewController(BaseViewController::create(Background::clear()))
    , galleryViewController_(GalleryViewController::create(AppWorld::shared().riddles.all()))
    , services_(std::move(services))
{
}

std::shared_ptr<GalleryScene> GalleryScene::self() { return std::static_pointer_cast<GalleryScene>(sharedFromThis()); }

const std::shared_ptr<BaseNavigationController>& GalleryScene::navigator()
{
    if (!navigator_)
        navigator_ = BaseNavigationController::create({ galleryViewController_ });
    return navigator_;
}

void GalleryScene::viewDidLoad()
{
    ContainerViewController::viewDidLoad();
    setRootViewController(navigator());
    // The call to navigator() above has made the stack, so navigator_ can be used directly from
    // here on.
    navigator_->setStrongDelegate(std::make_shared<SlideTransitioningDelegate>(slideDuration));
    // The grid keeps this reference weakly, so the scene owning the grid makes no ownership cycle.
    galleryViewController_->setDelegate(std::static_pointer_cast<GalleryViewControllerDelegate>(self()));
}

// ---- levels ----

void GalleryScene::openRiddle(const Riddle& riddle, bool animated, std::function<void()> completion)
{
    auto gameViewController = GameViewController::create(GameViewModel::create(riddle));
    // Clear, so that the paper texture given to the surrounding banner scene shows through the
    // game.
    gameViewController->setBackground(Background::clear());
    auto gameScene = GameScene::create(gameViewController);
    gameScene->setDelegate(std::static_pointer_cast<GameSceneDelegate>(self()));
    auto bannerScene = AdsBannerScene::create(gameScene, Background::image(randomPaperTexture()));
    push(*navigator(), bannerScene, animated, std::move(completion));
}

void GalleryScene::openNextRiddle(const Riddle& riddle, std::function<void()> completion)
{
    const auto& riddles = AppWorld::shared().riddles;
    if (const auto position = riddles.indexOfRiddle(riddle.id)) {
        // With 10 riddles, position 0 gives index 1, the second level, while position 9 asks for
        // index 10, gets nothing and falls through to the pop. The completion is moved on one path
        // only, hence the return after the push.
        if (const auto next = safeAt(*riddles.all(), *position + 1)) {
            openRiddle(*next, true, std::move(completion));
            return;
        }
    }
    popToRoot(*navigator(), true, std::move(completion));
}

void GalleryScene::closeRiddle(const Riddle& riddle)
{
    popToRoot(*navigator(), true, [weak = std::weak_ptr(self()), riddle] {
        if (auto scene = weak.lock())
            scene->levelFinished(riddle);
    });
}

void GalleryScene::levelFinished(const Riddle& riddle) { runLevelFinishedRule(levelNumber(riddle), services_); }

void GalleryScene::levelFinished(const Riddle& riddle, UIViewController& removing)
{
    // The caller must hold its own reference to the controller, since detaching it can drop the
    // parent's.
    removing.removeFromParent();
    levelFinished(riddle);
}

// ---- GalleryViewControllerDelegate ----

void GalleryScene::openRiddle(const Riddle& riddle) { openRiddle(riddle, true, nullptr); }

void GalleryScene::openStore() { presentHintStore(sharedFromThis(), "Gallery"); }

void GalleryScene::openSettings()
{
    auto settings = SettingsScene::create();
    settings->setDelegate(std::static_pointer_cast<SettingsSceneDelegate>(self()));
    push(*navigator(), settings, true);
}


// The pop names no screen, so it counts on the settings being on top of the stack.
void GalleryScene::settingsSceneDidClose(SettingsScene&) { pop(*navigator(), true); }

// ---- GameSceneDelegate ----

void GalleryScene::gameSceneDidFinish(GameScene& scene, const Riddle& riddle)
{
    // The finished scene is held weakly because the transition may release it, as a pop to the
    // grid can. The rule runs once either way; only the detaching depends on the scene still being
    // alive.
    openNextRiddle(riddle, [weak = std::weak_ptr(self()), finished = std::weak_ptr(scene.sharedFromThis()), riddle] {
        auto gallery = weak.lock();
        if (!gallery)
            return;
        if (auto removing = finished.lock())
            gallery->levelFinished(riddle, *removing);
        else
            gallery->levelFinished(riddle);
    });
}

void GalleryScene::gameSceneDidExit(GameScene&, const Riddle& riddle) { closeRiddle(riddle); }
