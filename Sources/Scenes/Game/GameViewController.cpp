#include "Sources/Scenes/Game/GameViewController.hpp"

#include "Sources/Catalogue/Assets/ImageAsset.hpp"
#include "Sources/Common/View/CanvasView.hpp"
#include "Sources/Scenes/Game/Sketch/SketchViewController.hpp"
#include "Sources/Services/AppWorld/AppWorld.hpp"
#include "UtilsCore/Sources/Extensions/UIKit/UIViewController+Extensions.hpp"

using namespace platform;

std::shared_ptr<GameViewController> GameViewController::create(std::shared_ptr<GameViewModel> model)
{
    return make<GameViewController>(std::move(model));
}

GameViewController::GameViewController(std::shared_ptr<GameViewModel> model)
    : BaseViewController(Background::image(ImageAsset { "paper_texture" }.image()))
    , model_(std::move(model))
    , canvasView_(CanvasView::create())
    , sketchViewController_(SketchViewController::create())
{
}

void GameViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    view()->addSubview(canvasView_);
    embed(*this, sketchViewController_, *canvasView_->contentView());
    sketchViewController_->setStrokeWidth(model_->strokeWidth());
}

void GameViewController::viewDidFirstAppear(bool)
{
    AppWorld::shared().analytics->send(AnalyticsEvent::plain("Riddle Opened", { { "Riddle", model_->riddle().id } }));
}

void GameViewController::showVerdict(const SketchState& sketch)
{
    const AnswerVerdict verdict = model_->checkAnswer(sketch, canvasView_->contentView()->bounds());
    if (verdict.kind() == AnswerVerdict::Kind::correct)
        showWin();
}

void GameViewController::checkPressed() { showVerdict(sketchViewController_->state()); }

void GameViewController::showError(const std::string&, std::shared_ptr<UIImage>) { }

void GameViewController::showWin()
{
    if (hasEnded())
        return;
    hasWon_ = true;
    model_->solve();
    sketchViewController_->clear();
}

void GameViewController::didPressSkip() { }
void GameViewController::didPressHint() { }

void GameViewController::didPressErase()
{
    model_->restart();
    sketchViewController_->clear();
}

void GameViewController::didPressExit()
{
    AppWorld::shared().analytics->send(AnalyticsEvent::plain("Riddle Closed", { { "Riddle", model_->riddle().id } }));
    if (auto delegate = delegate_.lock())
        delegate->didExit(model_->riddle());
}

void GameViewController::didPressStore()
{
    if (auto delegate = delegate_.lock())
        delegate->didRequestStore();
}

void GameViewController::showTutorialIfNeeded() { }
void GameViewController::showGrid() { }
void GameViewController::showStarTutorial() { }
void GameViewController::showThreeTutorial() { }
