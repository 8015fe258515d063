#pragma once

#include "Sources/Common/Controller/ContainerViewController.hpp"
#include "Sources/Scenes/Game/GameSceneDelegate.hpp"
#include "Sources/Scenes/Game/GameViewController.hpp"
#include "Sources/Scenes/Game/GameViewControllerDelegate.hpp"

#include <memory>
#include <string>

class GameWinViewController;

// The scene of one level, around its game screen: the screen's delegate. It presents the
// win popup and the hint store, shows the tutorial and the debug grid at its first
// appearance, and hands the finished or abandoned level to its delegate, the gallery, once.
// The gallery owns it (wrapped in the banner scene, on its navigation stack); main thread.
class GameScene : public ContainerViewController, public GameViewControllerDelegate {
public:
    // --- creation
    // The screen's background becomes clear (the banner scene's shows through) and the
    // screen becomes the scene's root controller; no delegate.
    static std::shared_ptr<GameScene> create(std::shared_ptr<GameViewController> gameViewController);

    // --- collaborators
    std::weak_ptr<GameSceneDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<GameSceneDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::shared_ptr<GameViewController>& gameViewController() const { return gameViewController_; }
    // Whether the level has been handed to the delegate (finished or left).
    bool hasHandedOver() const { return hasHandedOver_; }
    // The win popup once presented.
    std::shared_ptr<GameWinViewController> winViewController() const { return winViewController_.lock(); }

    // --- GameViewControllerDelegate
    // Presents the win popup from the top-most presented controller, then the applause.
    void didSolve(const Riddle& riddle) override;
    void didSkip(const Riddle& riddle) override;
    void didExit(const Riddle& riddle) override;
    void didCloseNoHintsPopup(bool openStore) override;
    void didRequestStore() override;

protected:
    friend class platform::UIViewController;
    explicit GameScene(std::shared_ptr<GameViewController> gameViewController);

    void viewDidLoad() override;
    void viewDidFirstAppear(bool animated) override;

private:
    enum class HandOver { finish, exit };
    // The one report to the delegate; later ones are dropped.
    void handOver(HandOver kind, const Riddle& riddle);

    // The hint store, over everything, with the name of the place it was opened from.
    void presentStore(const std::string& source);

    std::weak_ptr<GameSceneDelegate> delegate_;
    std::shared_ptr<GameViewController> gameViewController_;
    std::weak_ptr<GameWinViewController> winViewController_;
    bool hasPresentedWin_ = false;
    bool hasHandedOver_ = false;
};
