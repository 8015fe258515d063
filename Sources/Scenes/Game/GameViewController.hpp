#pragma once

#include "Sources/Common/Controller/BaseViewController.hpp"
#include "Sources/Common/Model/Sketch/SketchState.hpp"
#include "Sources/Scenes/Game/GameViewControllerDelegate.hpp"
#include "Sources/Scenes/Game/GameViewModel.hpp"
#include "Sources/Scenes/Game/View/GameNavigationBar.hpp"
#include "Sources/Scenes/Game/View/GameToolbar.hpp"
#include "platform/graphics/UIImage.hpp"
#include "platform/rx/DisposeBag.hpp"

#include <cstdint>
#include <memory>
#include <string>

enum class AnimationAsset;
class CanvasView;
class ExtendedButton;
class GameErrorView;
class RiddleContentView;
class RiddleExpressionView;
class SketchViewController;

namespace platform {
class AnimationView;
class UIStackView;
}

// The screen on which one riddle is played: the riddle, the paper canvas with the drawing
// surface, the verdict badge, the check button, the toolbar (skip, hint, erase) and the bar
// (exit, level, hints, question). It decides when the drawing is checked (the check button,
// or by itself after a pause), shows the verdict, plays the win and turns the buttons into
// the level's actions; whatever leaves the screen goes to its delegate, the game scene.
//
// A level ends on this screen at most once: by the win or by a confirmed skip. From then on
// no check runs, and a check that was waiting for its pause is dropped. No check runs while
// anything is presented over the screen (a popup, the store): one that comes due then waits
// for the cover to go and then for the pause again, and runs if the sketch has not changed
// meanwhile. Owns its model; main thread only.
class GameViewController : public BaseViewController,
                           public GameToolbarDelegate,
                           public GameNavigationBarDelegate {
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
    const std::shared_ptr<RiddleContentView>& riddleContentView() const { return riddleContentView_; }
    const std::shared_ptr<GameToolbar>& toolbar() const { return toolbar_; }
    const std::shared_ptr<GameErrorView>& errorView() const { return errorView_; }
    const std::shared_ptr<SketchViewController>& sketchViewController() const { return sketchViewController_; }
    const std::shared_ptr<GameNavigationBar>& navigationBar() const { return navigationBar_; }
    const std::shared_ptr<ExtendedButton>& checkButton() const { return checkButton_; }
    const std::shared_ptr<RiddleExpressionView>& riddleExpressionView() const { return riddleExpressionView_; }
    // The fireworks of the win; none before it.
    const std::shared_ptr<platform::AnimationView>& fireworksView() const { return fireworksView_; }

    // --- checking
    // Checks the sketch against the riddle and shows the result; nothing once the level
    // has ended on this screen.
    void showVerdict(const SketchState& sketch);
    // The check button's action: the verdict on the sketch as it is now.
    void checkPressed();
    // The failure feedback, then the message and badge in the error view, shown.
    void showError(const std::string& message, const platform::UIImage& badge);
    // The win sequence; runs once per screen.
    void showWin();
    // The riddle picture's rectangle in the drawing's coordinates: the aspect-fitted image
    // of an incomplete-image riddle, else the whole riddle content view.
    platform::CGRect riddleFrame() const;
    // Whether the level has ended on this screen (won, or a skip confirmed).
    bool hasEnded() const { return hasWon_ || hasSkipped_; }

    // --- the player's commands
    void didPressSkip() override;
    void didPressErase() override;
    void didPressHint() override;
    void didPressExit() override;
    void didPressStore() override;

    // --- overlays, run by the scene at its first appearance
    // The star tutorial on the first level, the three on the second, while unsolved.
    void showTutorialIfNeeded();
    // The debug grid of 10 × 10 cells over the riddle picture.
    void showGrid();
    void showStarTutorial();
    void showThreeTutorial();
    // The tutorial animation while it is shown; none before, or once the first stroke
    // has taken it away.
    std::shared_ptr<platform::AnimationView> tutorialView() const;
    // The debug grid once shown.
    const std::shared_ptr<platform::UIStackView>& gridView() const { return gridView_; }

protected:
    friend class platform::UIViewController;
    explicit GameViewController(std::shared_ptr<GameViewModel> model);

    // Lays the screen out in eleven steps and starts the bindings.
    void viewDidLoad() override;
    // Sends "Riddle Opened".
    void viewDidFirstAppear(bool animated) override;

private:
    // Where a tutorial is laid: over the riddle picture (the animation's canvas as wide as
    // the picture, its bottom on the picture's), or centred on the paper at 0.75 of its size.
    enum class TutorialPlace { overPicture, centre };

    void layOut();
    void bind();
    void bindAutomaticCheck();
    // The automatic check of the sketch once its pause has passed: it runs unless it no
    // longer may, and is held back while the screen is covered.
    void runAutomaticCheck(const SketchState& sketch);
    // Waits for the cover to go, then for the pause, then checks the sketch if it is still
    // the one that came due.
    void holdCheckWhileCovered();
    // Whether a popup or another screen covers this one now.
    bool isCovered() const;
    // The no-hints popup on the delegate, whose answer goes back to it.
    void presentNoHintsPopupOnDelegate();
    // Whether a popup that costs `cost` hints may open: the level still runs and the player
    // has them. With too few the no-hints popup opens instead.
    bool mayOffer(int cost);
    void showTutorial(AnimationAsset asset, TutorialPlace place);
    std::shared_ptr<GameViewController> protectedThis();

    std::weak_ptr<GameViewControllerDelegate> delegate_;
    std::shared_ptr<GameViewModel> model_;
    std::shared_ptr<CanvasView> canvasView_;
    std::shared_ptr<GameToolbar> toolbar_;
    std::shared_ptr<GameErrorView> errorView_;
    std::shared_ptr<SketchViewController> sketchViewController_;
    std::shared_ptr<GameNavigationBar> navigationBar_;
    std::shared_ptr<ExtendedButton> checkButton_;
    std::shared_ptr<RiddleExpressionView> riddleExpressionView_;
    std::shared_ptr<RiddleContentView> riddleContentView_;
    std::shared_ptr<platform::AnimationView> fireworksView_;
    std::weak_ptr<platform::AnimationView> tutorialView_;
    std::shared_ptr<platform::UIStackView> gridView_;
    bool hasWon_ = false;
    bool hasSkipped_ = false;
    // Counts the sketch's changes, so that a held check knows whether its sketch is current.
    std::uint64_t sketchRevision_ = 0;
    platform::Disposable automaticCheck_;
    platform::DisposeBag disposeBag_;
};
