/*
 * Runs one riddle from the first stroke to its end by win or skip. Sketch states flow from the
 * drawing surface through a pause, or straight from the check button, into showVerdict, which asks
 * the model and then shows an error or starts the win. The automatic path also waits while
 * something is presented over the screen, using sketchRevision_ to tell whether the waiting sketch
 * is still current. hasWon_ and hasSkipped_ close the level to further checks, hints and skips.
 * Results and requests that lead off the screen go to the weakly held delegate.
 */
#include "Sources/Scenes/Game/GameViewController.hpp"

#include "Sources/Catalogue/Assets/ImageAsset.hpp"
#include "Sources/Common/Extensions/CALayer+Animations.hpp"
#include "Sources/Common/Extensions/ConstraintMaker+Steps.hpp"
#include "Sources/Common/View/AnimationAsset.hpp"
#include "Sources/Common/View/CanvasView.hpp"
#include "Sources/Scenes/Game/GamePopups.hpp"
#include "Sources/Scenes/Game/Sketch/SketchViewController.hpp"
#include "Sources/Scenes/Game/View/GameErrorView.hpp"
#include "Sources/Scenes/Game/View/RiddleContentView.hpp"
#include "Sources/Scenes/Game/View/RiddleExpressionView.hpp"
#include "Sources/Services/AppWorld/AppWorld.hpp"
#include "Sources/Services/Sounds/Sound.hpp"
#include "UtilsCore/Sources/Environment.hpp"
#include "UtilsCore/Sources/Extensions/CoreGraphics/CGGeometry+Extensions.hpp"
#include "UtilsCore/Sources/Extensions/Foundation/DispatchQueue+Extensions.hpp"
#include "UtilsCore/Sources/Extensions/UIKit/UIViewController+Extensions.hpp"
#include "UtilsCore/Sources/Interface/ExtendedButton.hpp"
#include "platform/ui/animation/AnimationView.hpp"
#include "platform/ui/constraints/ConstraintMaker.hpp"
#include "platform/ui/constraints/UILayoutGuide.hpp"

using namespace platform;

namespace {

void sendRiddleEvent(const std::string& name, const Riddle& riddle)
{
    AppWorld::shared().analytics->send(AnalyticsEvent::plain(name, { { "Riddle", riddle.id } }));
}

} // namespace

std::shared_ptr<GameViewController> GameViewController::create(std::shared_ptr<GameViewModel> model)
{
    return make<GameViewController>(std::move(model));
}

// Members are initialised in the order the header declares them. model_ comes before the riddle
// views, which read the riddle through the member because the parameter has already been moved
// from.
GameViewController::GameViewController(std::shared_ptr<GameViewModel> model)
    : BaseViewController(Background::image(ImageAsset { "paper_texture" }.image()))
    , model_(std::move(model))
    , canvasView_(CanvasView::create())
    , toolbar_(GameToolbar::create())
    , errorView_(GameErrorView::create(std::nullopt, std::nullopt))
    , sketchViewController_(SketchViewController::create())
    , navigationBar_(GameNavigationBar::create(GameNavigationBarState {}))
    , checkButton_(ExtendedButton::create())
    , riddleExpressionView_(RiddleExpressionView::create(model_->riddle()))
    , riddleContentView_(RiddleContentView::create(model_->riddle()))
{
    checkButton_->setImage(ImageAsset { "check_icon" }.image(), UIControl::State::normal);
    checkButton_->setTintColor(std::nullopt);
    checkButton_->sizeToFit();
}

std::shared_ptr<GameViewController> GameViewController::protectedThis()
{
    return std::static_pointer_cast<GameViewController>(sharedFromThis());
}

// ---- loading ----

void GameViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    layOut();
    bind();
}

void GameViewController::layOut()
{
    // The views added below stack in the order they are added, so moving a step can put one view
    // behind another as well as change its place.
    auto self = protectedThis();
    UIView& root = *view();
    UILayoutGuide& safeArea = root.safeAreaLayoutGuide();
    const bool isIncompleteImage = model_->riddle().content.kind() == Riddle::Content::Kind::incompleteImage;

    // 1. The toolbar along the bottom of the safe area.
    toolbar_->setDelegate(std::weak_ptr<GameToolbarDelegate>(self));
    root.addSubview(toolbar_);
    makeConstraints(*toolbar_, [&](ConstraintMaker& make) {
        make.width().bottom().centerX().equalTo(safeArea);
        make.height().equalTo(60);
    });
    // 2. The bar along its top.
    navigationBar_->setDelegate(std::weak_ptr<GameNavigationBarDelegate>(self));
    root.addSubview(navigationBar_);
    makeConstraints(*navigationBar_, [&](ConstraintMaker& make) {
        make.width().top().centerX().equalTo(safeArea);
        make.height().equalTo(75);
    });
    // 3. The expression strip under the bar; no room for an incomplete-image riddle.
    root.addSubview(riddleExpressionView_);
    makeConstraints(*riddleExpressionView_, [&](ConstraintMaker& make) {
        make.top().equalTo(navigationBar_->bottomAnchor()).offset(5);
        make.centerX().equalToSuperview();
        make.width().equalToSuperview().multipliedBy(Environment::isPhone() ? 1.0 : 0.75);
        // The height follows the strip's own width: on a phone 400 points wide the strip is 400 ×
        // 100, and on a wider device of 800 points it is 600 × 150. The factor 0 collapses it for
        // an incomplete image, but its bottom anchor still serves the canvas below, which then
        // starts 5 + 0 + 25 = 30 points under the bar.
        make.height().equalTo(riddleExpressionView_->widthAnchor()).multipliedBy(isIncompleteImage ? 0.0 : 0.25);
    });
    // 4. The canvas between the strip and the toolbar.
    root.addSubview(canvasView_);
    makeConstraints(*canvasView_, [&](ConstraintMaker& make) {
        make.bottom().equalTo(toolbar_->topAnchor()).offset(-10);
        make.top().equalTo(riddleExpressionView_->bottomAnchor()).offset(isIncompleteImage ? 25 : 5);
        // Centred and 40 points narrower than the safe area, which leaves 20 points on either side
        // when the safe area is as wide as the root.
        make.width().equalTo(safeArea.widthAnchor()).offset(-40);
        make.centerX().equalTo(root.centerXAnchor());
    });
    // 5. The check button in the canvas's top right corner.
    checkButton_->addTarget(self, &GameViewController::checkPressed, UIControl::Event::touchUpInside);
    // Added to the root after the canvas, so it lies above the drawing surface and gets the
    // touches in its corner.
    root.addSubview(checkButton_);
    makeConstraints(*checkButton_, [&](ConstraintMaker& make) {
        make.right().equalTo(canvasView_->rightAnchor()).offset(-18);
        make.top().equalTo(canvasView_->topAnchor()).offset(10);
    });
    // 6.–7. The riddle picture, and the drawing over it, filling the paper.
    UIView& paper = *canvasView_->contentView();
    paper.addSubview(riddleContentView_);
    makeConstraints(*riddleContentView_, [&](ConstraintMaker& make) { pinEdges(make, paper); });
    embed(*this, sketchViewController_, paper);
    // 8. The pen.
    sketchViewController_->setStrokeWidth(model_->strokeWidth());
    // 10. The verdict badge along the bottom of the paper, over the drawing.
    paper.addSubview(errorView_);
    makeConstraints(*errorView_, [&](ConstraintMaker& make) {
        make.width().bottom().centerX().equalToSuperview();
    });
}

void GameViewController::bind()
{
    std::weak_ptr<GameViewController> weak = protectedThis();
    // 9. The automatic check, and the error hidden by every change of the sketch.
    bindAutomaticCheck();
    // The bag belongs to this screen, so a strong capture here would make a cycle that keeps the
    // screen alive. The count goes up for states in the middle of a stroke too, which makes a held
    // check stale as soon as drawing resumes.
    disposeBag_ += sketchViewController_->stateProperty().asObservable().subscribe([weak](const SketchState&) {
        if (auto self = weak.lock()) {
            ++self->sketchRevision_;
            self->errorView_->setHidden(true);
        }
    });
    // 11. The bar's state, and the check button only without automatic checking.
    disposeBag_ += model_->navigationStateProperty().asObservable().subscribe([weak](const GameNavigationBarState& state) {
        if (auto self = weak.lock())
            self->navigationBar_->setState(state);
    });
    disposeBag_ += model_->autochecksProperty().asObservable().subscribe([weak](const bool& autochecks) {
        if (auto self = weak.lock())
            self->checkButton_->setHidden(autochecks);
    });
}

// Keeps the subscription apart from disposeBag_, so that a win or a skip can cancel it alone while
// the other bindings go on. skip(1) drops the first state delivered, so opening the screen starts
// no check. With a delay of 1 s, states at 0 s and 0.6 s give a single check at 1.6 s, of the
// second state.
void GameViewController::bindAutomaticCheck()
{
    std::weak_ptr<GameViewController> weak = protectedThis();
    // The delay is read once, here; a state passes when no newer one came within it, and
    // is checked only if it still may be at that moment.
    automaticCheck_ = sketchViewController_->stateProperty()
                          .asObservable()
                          .skip(1)
                          .debounce(model_->autocheckDelay())
                          .subscribe([weak](const SketchState& state) {
                              if (auto self = weak.lock())
                                  self->runAutomaticCheck(state);
                          });
}

void GameViewController::runAutomaticCheck(const SketchState& sketch)
{
    // Asked after the pause, since the setting may have changed or the level ended meanwhile. A
    // pen held still in mid-stroke can outlast the pause as well, and an unfinished stroke is not
    // judged.
    if (!model_->autochecks() || sketch.isDrawing || hasEnded())
        return;
    if (isCovered()) {
        holdCheckWhileCovered();
        return;
    }
    showVerdict(sketch);
}

// Polls with one delayed block at a time: a block that still finds a cover schedules the next and
// ends. If the cover goes 0.25 s after the hold began, the block at about 0.3 s notices it, and
// with a delay of 1 s the check comes at about 1.3 s. A change of the sketch at either stage ends
// the chain.
void GameViewController::holdCheckWhileCovered()
{
    // How often a held check looks whether the cover has gone.
    constexpr double coverPollInterval = 0.1;
    std::weak_ptr<GameViewController> weak = protectedThis();
    const auto revision = sketchRevision_;
    mainAsyncAfter(coverPollInterval, [weak, revision] {
        auto self = weak.lock();
        // A newer sketch has a pause of its own.
        if (!self || self->sketchRevision_ != revision)
            return;
        if (self->isCovered()) {
            self->holdCheckWhileCovered();
            return;
        }
        auto& main = DispatchQueue::main();
        // This timer is outside automaticCheck_, so cancelling that does not stop it. Going back
        // through runAutomaticCheck is what drops the check if the level has ended or automatic
        // checking was turned off, and what starts a new hold if another cover has appeared.
        main.asyncAfter(deadlineAfter(main.now(), self->model_->autocheckDelay()), [weak, revision] {
            auto self = weak.lock();
            if (self && self->sketchRevision_ == revision)
                self->runAutomaticCheck(self->sketchViewController_->state());
        });
    });
}

bool GameViewController::isCovered() const { return presentedViewController() != nullptr; }

void GameViewController::viewDidFirstAppear(bool)
{
    sendRiddleEvent("Riddle Opened", model_->riddle());
}

// ---- checking ----

CGRect GameViewController::riddleFrame() const
{
    // The bounds are valid only after a layout pass, so a caller that may come earlier has to lay
    // the views out first. An image of 200 × 100 in bounds of 300 × 300 is scaled by 1.5 to 300 ×
    // 150, and the answer is judged against that area, not the empty paper around it.
    const CGRect bounds = riddleContentView_->bounds();
    if (const auto* incomplete = riddleContentView_->riddle().content.as<Riddle::Content::IncompleteImage>())
        return aspectFitRect(CGRect { CGPoint {}, incomplete->image.image().size() }, bounds);
    return bounds;
}

void GameViewController::showVerdict(const SketchState& sketch)
{
    // Both the button and the automatic check arrive here, so this one test covers a press as well
    // as a late check.
    if (hasEnded())
        return;
    // The badge tells the two failures apart: red for a wrong answer, green for a misplaced one. A
    // sketch with nothing to check clears an old error without a sound.
    const AnswerVerdict verdict = model_->checkAnswer(sketch, riddleFrame());
    switch (verdict.kind()) {
    case AnswerVerdict::Kind::nothingToCheck:
        errorView_->setHidden(true);
        return;
    case AnswerVerdict::Kind::correct:
        errorView_->setHidden(true);
        showWin();
        return;
    case AnswerVerdict::Kind::wrongDrawing:
    case AnswerVerdict::Kind::wrongNumber:
        showError(model_->verdictMessage(verdict), ImageAsset { "error_red_badge" }.image());
        return;
    case AnswerVerdict::Kind::misplaced:
        showError(model_->verdictMessage(verdict), ImageAsset { "error_green_badge" }.image());
        return;
    }
}

void GameViewController::checkPressed() { showVerdict(sketchViewController_->state()); }

void GameViewController::showError(const std::string& message, const UIImage& badge)
{
    AppWorld::shared().sounds->play(Sound::failureFeedback());
    // Message and badge are replaced while the view may still be hidden, so it does not reappear
    // with the previous verdict.
    errorView_->setMessage(message);
    errorView_->setBadgeImage(badge);
    errorView_->setHidden(false);
}

void GameViewController::showWin()
{
    if (hasEnded())
        return;
    // Raised before the model, the sketch and the delegate are touched, so that nothing they set
    // off can start a second win or a skip.
    hasWon_ = true;
    // Drops a state still waiting for its pause. The clear() below changes the sketch, which would
    // otherwise begin another pause.
    automaticCheck_.cancel();
    model_->solve();
    sketchViewController_->clear();
    addPulseAnimation(canvasView_->layer(), 1.1, 0.375);
    riddleContentView_->showAnswer();
    UIView& root = *view();
    // Nothing in this class turns touches on again: from here the toolbar, the bar and the canvas
    // stay dead, and the level moves on through the delayed report below.
    root.setUserInteractionEnabled(false);
    fireworksView_ = makeAnimationView(AnimationAsset::fireworks, AnimationView::LoopMode::playOnce);
    root.addSubview(fireworksView_);
    makeConstraints(*fireworksView_, [&](ConstraintMaker& make) { pinEdges(make, root); });
    fireworksView_->play();
    // The screen is held until the delay has passed.
    asyncAfter(DispatchQueue::main(), model_->postWinDelay(), [self = protectedThis()] {
        // The delegate is looked up when the delay ends, not when it starts; if it has gone by
        // then, the win is not reported.
        if (auto delegate = self->delegate_.lock())
            delegate->didSolve(self->model_->riddle());
    });
}

// ---- the player's commands ----

void GameViewController::presentNoHintsPopupOnDelegate()
{
    // The popup is presented by the delegate, so the delegate must also be a view controller. With
    // none set, or one of another kind, the command ends here without a popup.
    auto delegate = delegate_.lock();
    auto presenter = std::dynamic_pointer_cast<UIViewController>(delegate);
    if (!presenter)
        return;
    std::weak_ptr<GameViewControllerDelegate> weakDelegate = delegate;
    presentNoHintsPopup(presenter, [weakDelegate](bool openStore) {
        if (auto delegate = weakDelegate.lock())
            delegate->didCloseNoHintsPopup(openStore);
    });
}

// Tests the count and takes nothing from it, but does open the no-hints popup on a refusal. For a
// cost of 2, one hint gives the popup and false, while exactly two give true.
bool GameViewController::mayOffer(int cost)
{
    if (hasEnded())
        return false;
    if (model_->hints() < cost) {
        presentNoHintsPopupOnDelegate();
        return false;
    }
    return true;
}

void GameViewController::didPressSkip()
{
    if (!mayOffer(2))
        return;
    std::weak_ptr<GameViewController> weak = protectedThis();
    presentSkipPopup(sharedFromThis(), [weak](bool skipConfirmed) {
        auto self = weak.lock();
        // The answer comes some time after the press, so the level is tested again; closing the
        // card leaves everything as it was.
        if (!self || !skipConfirmed || self->hasEnded())
            return;
        // Set before the model and the delegate are called, so hasEnded() already holds for
        // whatever they trigger.
        self->hasSkipped_ = true;
        self->automaticCheck_.cancel();
        self->model_->skip();
        if (auto delegate = self->delegate_.lock())
            delegate->didSkip(self->model_->riddle());
    });
}

void GameViewController::didPressHint()
{
    if (!mayOffer(1))
        return;
    // The hint is paid only for a popup the player gets to see.
    if (presentHintPopup(model_->riddle().answer, sharedFromThis()))
        model_->useHint();
}

void GameViewController::didPressErase()
{
    // Asks for neither hints nor hasEnded(), unlike skip and hint. The error is also hidden
    // directly, so this does not depend on clear() publishing a new state.
    model_->restart();
    sketchViewController_->clear();
    errorView_->setHidden(true);
}

void GameViewController::didPressExit()
{
    // Sent on each press, before the delegate is looked up, so it goes out even when there is no
    // delegate to leave to. An exit has no test of its own here; the scene is what limits the
    // reports to one.
    sendRiddleEvent("Riddle Closed", model_->riddle());
    if (auto delegate = delegate_.lock())
        delegate->didExit(model_->riddle());
}

void GameViewController::didPressStore()
{
    if (auto delegate = delegate_.lock())
        delegate->didRequestStore();
}
