#pragma once

#include "Sources/Common/Controller/BaseViewController.hpp"
#include "Sources/Common/Model/Sketch/SketchState.hpp"
#include "Sources/Scenes/Game/GameViewControllerDelegate.hpp"
#include "Sources/Scenes/Game/GameViewModel.hpp"
#include "platform/graphics/UIImage.hpp"
#include "platform/rx/DisposeBag.hpp"

#include <memory>
#include <string>

class CanvasView;
class SketchViewController;

// The screen on which one riddle is played: the riddle, the paper canvas with the drawing
// surface, the verdict badge, the check button, the toolbar (skip, hint, erase) and the bar
// (exit, level, hints, question). It decides when the drawing is checked (the check button,
// or by itself after a pause), shows the verdict, plays the win and turns the buttons into
// the level's actions; whatever leaves the screen goes to its delegate, the game scene.
// Owns its model; main thread only.
class GameViewController : public BaseViewController {
public:
    // --- creation
    // The screen's parts are made here; the views are laid out when the view loads. The
    // background is the "paper_texture" image (the scene replaces it with clear).
    static std::shared_ptr<GameViewController> create(std::shared_ptr<GameViewModel> model);

    // --- collaborators
    std::weak_ptr<GameViewControllerDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<GameViewControllerDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::shared_ptr<GameViewModel>& model() const { return model_; }

    // --- parts
    const std::shared_ptr<CanvasView>& canvasView() const { return canvasView_; }
    const std::shared_ptr<SketchViewController>& sketchViewController() const { return sketchViewController_; }

    // --- checking
    // Checks the sketch against the riddle and shows the result.
    void showVerdict(const SketchState& sketch);
    // The check button's action: the verdict on the sketch as it is now.
    void checkPressed();
    // The failure feedback, then the message and badge in the error view, shown.
    void showError(const std::string& message, std::shared_ptr<platform::UIImage> badge);
    // The win sequence; runs once per screen.
    void showWin();
    // Whether the level has ended on this screen (won, or a skip confirmed): no check runs
    // any more.
    bool hasEnded() const { return hasWon_ || hasSkipped_; }

    // --- the player's commands (toolbar and bar)
    void didPressSkip();
    void didPressHint();
    void didPressErase();
    void didPressExit();
    void didPressStore();

    // --- overlays, run by the scene at its first appearance
    // The star tutorial on the first level, the three on the second, while unsolved.
    void showTutorialIfNeeded();
    // The debug grid of 10 × 10 cells over the riddle picture.
    void showGrid();
    void showStarTutorial();
    void showThreeTutorial();

protected:
    friend class platform::UIViewController;
    explicit GameViewController(std::shared_ptr<GameViewModel> model);

    void viewDidLoad() override;
    // Sends "Riddle Opened".
    void viewDidFirstAppear(bool animated) override;

private:
    std::weak_ptr<GameViewControllerDelegate> delegate_;
    std::shared_ptr<GameViewModel> model_;
    std::shared_ptr<CanvasView> canvasView_;
    std::shared_ptr<SketchViewController> sketchViewController_;
    bool hasWon_ = false;
    bool hasSkipped_ = false;
    platform::DisposeBag disposeBag_;
};
