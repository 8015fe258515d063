#include "Sources/Scenes/Game/GameScene.hpp"

#include "Sources/Scenes/Game/HintStorePresentation.hpp"
#include "Sources/Services/Tweaks/Tweaks.hpp"

using namespace platform;

std::shared_ptr<GameScene> GameScene::create(std::shared_ptr<GameViewController> gameViewController)
{
    return make<GameScene>(std::move(gameViewController));
}

GameScene::GameScene(std::shared_ptr<GameViewController> gameViewController)
    : ContainerViewController((gameViewController->setBackground(Background::clear()), gameViewController))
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
}

void GameScene::didSolve(const Riddle& riddle) { handOver(HandOver::finish, riddle); }
void GameScene::didSkip(const Riddle& riddle) { handOver(HandOver::finish, riddle); }
void GameScene::didExit(const Riddle& riddle) { handOver(HandOver::exit, riddle); }

void GameScene::didCloseNoHintsPopup(bool openStore)
{
    if (openStore)
        presentHintStore(sharedFromThis(), "No Hints Popup");
}

void GameScene::didRequestStore() { presentHintStore(sharedFromThis(), "Game"); }

void GameScene::handOver(HandOver kind, const Riddle& riddle)
{
    auto delegate = delegate_.lock();
    if (hasHandedOver_ || !delegate)
        return;
    hasHandedOver_ = true;
    if (kind == HandOver::finish)
        delegate->gameSceneDidFinish(*this, riddle);
    else
        delegate->gameSceneDidExit(*this, riddle);
}
