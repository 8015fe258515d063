/*
 * Turns the game screen's reports into the win popup, the hint store and one closing report to the
 * delegate. A solved level waits for the popup's completion before it reaches handOver, while a
 * skip or an exit goes there directly. The flags hasPresentedWin_ and hasHandedOver_ keep the
 * popup and the report from being repeated, whichever order the reports come in.
 */
#include "Sources/Scenes/Game/GameScene.hpp"

#include "Sources/Scenes/Game/GameWinViewController.hpp"
#include "Sources/Scenes/Game/HintStorePresentation.hpp"
#include "Sources/Services/AppWorld/AppWorld.hpp"
#include "Sources/Services/Sounds/Sound.hpp"
#include "Sources/Services/Tweaks/Tweaks.hpp"
#include "UtilsCore/Sources/Extensions/UIKit/UIViewController+Extensions.hpp"

using namespace platform;

std::shared_ptr<GameScene> GameScene::create(std::shared_ptr<GameViewController> gameViewController)
{
    return make<GameScene>(std::move(gameViewController));
}

namespace {

// The banner scene's background shows through the game screen.
std::shared_ptr<GameViewController> cleared(std::shared_ptr<GameViewController> controller)
{
    controller->setBackground(Background::clear());
    return controller;
}

} // namespace

// The base class is initialised before the members, so it gets a copy of the pointer first and the
// member may then take the parameter by move.
GameScene::GameScene(std::shared_ptr<GameViewController> gameViewController)
    : ContainerViewController(cleared(gameViewController))
    , gameViewController_(std::move(gameViewController))
{
}

void GameScene::viewDidLoad()
{
    ContainerViewController::viewDidLoad();
    gameViewController_->setDelegate(std::static_pointer_cast<GameScene>(sharedFromThis()));
}

void GameScene::viewDidFirstAppear(bool)
{
    gameViewController_->showTutorialIfNeeded();
    if (Tweaks::showGrid())
        gameViewController_->showGrid();
}

// ---- the game screen's reports ----

void GameScene::didSolve(const Riddle& riddle)
{
    // One win popup per level, however often the screen reports.
    if (hasPresentedWin_ || hasHandedOver_)
        return;
    hasPresentedWin_ = true;
    auto win = GameWinViewController::create();
    // Held weakly, so a popup that outlives the scene finds nothing to report to. The riddle is
    // copied into the closure, as the reference ends with this call.
    std::weak_ptr<GameScene> weak = std::static_pointer_cast<GameScene>(sharedFromThis());
    win->setCompletion([weak, riddle] {
        if (auto self = weak.lock())
            self->handOver(HandOver::finish, riddle);
    });
    winViewController_ = win;
    topPresentedViewController(*this)->present(win, true);
    AppWorld::shared().sounds->play(Sound::applauses());
}

void GameScene::didSkip(const Riddle& riddle) { handOver(HandOver::finish, riddle); }

void GameScene::didExit(const Riddle& riddle) { handOver(HandOver::exit, riddle); }

void GameScene::didCloseNoHintsPopup(bool openStore)
{
    if (openStore)
        presentStore("No Hints Popup");
}

void GameScene::didRequestStore() { presentStore("Game"); }

void GameScene::presentStore(const std::string& source)
{
    presentHintStore(sharedFromThis(), source);
}

void GameScene::handOver(HandOver kind, const Riddle& riddle)
{
    // Without a delegate the flag stays down, so a later report can still get through.
    auto delegate = delegate_.lock();
    if (hasHandedOver_ || !delegate)
        return;
    // Raised before the call, so a report made from inside the delegate's own handling is dropped.
    hasHandedOver_ = true;
    if (kind == HandOver::finish)
        delegate->gameSceneDidFinish(*this, riddle);
    else
        delegate->gameSceneDidExit(*this, riddle);
}
