#pragma once

#include "Sources/Common/Controller/BaseNavigationController.hpp"
#include "Sources/Common/Controller/ContainerViewController.hpp"
#include "Sources/Scenes/Game/GameSceneDelegate.hpp"
#include "Sources/Scenes/Map/GalleryViewController.hpp"
#include "Sources/Scenes/Map/GalleryViewControllerDelegate.hpp"
#include "Sources/Scenes/Map/LevelFinishedRule.hpp"
#include "Sources/Scenes/Settings/SettingsSceneDelegate.hpp"

#include <functional>
#include <memory>

// The home of the game: the scene that owns the navigation stack of everything but the
// consent screen. At the bottom of the stack lies the grid of level cards; an opened
// level is a game scene inside the ad-banner scene over a paper texture drawn anew for
// each level, pushed with the slide transition; the next level is pushed over the
// finished one, so the stack grows by one screen per level played in a row until the next
// pop to the grid empties it. The settings are pushed over the grid and popped when they
// close; the hint store is presented over everything.
//
// When a level is over the scene decides what follows: the next level (the grid after
// the last one) and then, once that is on screen, the level-finished rule
// (LevelFinishedRule.hpp). Built once by the root scene over every riddle and kept for
// the process; main thread only.
class GalleryScene : public ContainerViewController,
                     public GalleryViewControllerDelegate,
                     public GameSceneDelegate,
                     public SettingsSceneDelegate {
public:
    // --- creation
    // The grid over AppWorld's riddles, and a blank placeholder child until the view
    // loads. The rule's services are the live ones unless a test passes its own.
    static std::shared_ptr<GalleryScene> create(LevelFinishedServices services = LevelFinishedServices::live());

    // --- parts
    const std::shared_ptr<GalleryViewController>& galleryViewController() const { return galleryViewController_; }
    // The navigation stack, made on first use with the grid as its only screen.
    const std::shared_ptr<BaseNavigationController>& navigator();

    // --- levels
    // Builds the level's screens and pushes them; `completion` runs once the push has
    // finished (at once when not animated).
    void openRiddle(const Riddle& riddle, bool animated, std::function<void()> completion);
    // Pushes the level after `riddle`, or pops to the grid after the last one (or for a
    // riddle that is not in the catalogue); `completion` runs when that transition is over.
    void openNextRiddle(const Riddle& riddle, std::function<void()> completion);
    // The player left the level: back to the grid, then the level-finished rule.
    void closeRiddle(const Riddle& riddle);
    // The level-finished rule for the riddle (a riddle that is not in the catalogue counts
    // as level 1).
    void levelFinished(const Riddle& riddle);
    // Detaches the finished game scene from its parent controller (its view stays where it
    // is), then the level-finished rule.
    void levelFinished(const Riddle& riddle, platform::UIViewController& removing);

    // --- GalleryViewControllerDelegate
    void openRiddle(const Riddle& riddle) override;
    void openStore() override;
    void openSettings() override;

    // --- GameSceneDelegate
    // A won (and its popup closed) or skipped level: the next level, then the rule with
    // the finished scene detached.
    void gameSceneDidFinish(GameScene& scene, const Riddle& riddle) override;
    // The exit button: closeRiddle.
    void gameSceneDidExit(GameScene& scene, const Riddle& riddle) override;

    // --- SettingsSceneDelegate
    // The settings scene closed: it is popped.
    void settingsSceneDidClose(SettingsScene& scene) override;

protected:
    friend class platform::UIViewController;
    explicit GalleryScene(LevelFinishedServices services);

    // The placeholder is replaced by the navigation stack, which gets the 0.25 s slide,
    // and the scene becomes the grid's delegate.
    void viewDidLoad() override;

private:
    std::shared_ptr<GalleryScene> self();

    std::shared_ptr<BaseNavigationController> navigator_;
    std::shared_ptr<GalleryViewController> galleryViewController_;
    LevelFinishedServices services_;
};
