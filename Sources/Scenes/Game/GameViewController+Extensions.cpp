// The game screen's overlays: the drawing tutorials of the first two levels and the debug
// grid over the riddle picture. The scene runs them once, at its first appearance.

#include "Sources/Common/View/AnimationAsset.hpp"
#include "Sources/Common/View/CanvasView.hpp"
#include "Sources/Scenes/Game/GameViewController.hpp"
#include "Sources/Scenes/Game/Sketch/SketchViewController.hpp"
#include "Sources/Services/AppWorld/AppWorld.hpp"
#include "platform/ui/animation/AnimationView.hpp"
#include "platform/ui/app/UIScreen.hpp"
#include "platform/ui/constraints/ConstraintMaker.hpp"
#include "platform/ui/controls/UIStackView.hpp"

using namespace platform;

namespace {

constexpr int gridCells = 10;

std::shared_ptr<UIStackView> equalStack(std::vector<std::shared_ptr<UIView>> views, UILayoutConstraintAxis axis)
{
    auto stack = UIStackView::create(std::move(views));
    stack->setAxis(axis);
    stack->setDistribution(UIStackView::Distribution::fillEqually);
    stack->setAlignment(UIStackView::Alignment::fill);
    return stack;
}

} // namespace

void GameViewController::showTutorialIfNeeded()
{
    const Riddles& riddles = AppWorld::shared().riddles;
    const std::string& id = model_->riddle().id;
    if (riddles.stateOfRiddle(id) != Riddle::State::notSolved)
        return;
    const auto all = riddles.all();
    if (all->size() > 0 && (*all)[0].id == id)
        showStarTutorial();
    else if (all->size() > 1 && (*all)[1].id == id)
        showThreeTutorial();
}

void GameViewController::showStarTutorial() { showTutorial(AnimationAsset::star, TutorialPlace::overPicture); }

void GameViewController::showThreeTutorial() { showTutorial(AnimationAsset::three, TutorialPlace::centre); }

void GameViewController::showTutorial(AnimationAsset asset, TutorialPlace place)
{
    auto animation = makeAnimationView(asset, AnimationView::LoopMode::loop);
    // Strokes go through it to the drawing below.
    animation->setUserInteractionEnabled(false);
    animation->setContentMode(UIViewContentMode::scaleAspectFit);
    animation->play();
    UIView& paper = *canvasView_->contentView();
    paper.addSubview(animation);
    if (place == TutorialPlace::overPicture) {
        // Drawn into the picture's own place for the answer, whatever the paper's shape: the
        // animation is as wide as the picture as the check sees it and level with its bottom;
        // what the animation has above the picture is room for the pencil. Placed once, as
        // the grid is.
        view()->layoutIfNeeded();
        const CGRect picture = riddleFrame();
        const CGSize canvas = animation->animationSize();
        const CGFloat height = canvas.width > 0 ? picture.width() * canvas.height / canvas.width : picture.height();
        animation->setFrame(CGRect::fromXYWH(picture.minX(), picture.maxY() - height, picture.width(), height));
    } else {
        makeConstraints(*animation, [&](ConstraintMaker& make) {
            make.width().height().equalTo(paper).multipliedBy(0.75);
            make.centerX().centerY().equalTo(paper);
        });
    }
    tutorialView_ = animation;
    // The first stroke takes it away for good.
    disposeBag_ += sketchViewController_->stateProperty().asObservable().subscribe([animation](const SketchState& state) {
        if (state.isDrawing && animation->superview())
            animation->removeFromSuperview();
    });
}

std::shared_ptr<AnimationView> GameViewController::tutorialView() const
{
    auto view = tutorialView_.lock();
    return view && view->superview() ? view : nullptr;
}

void GameViewController::showGrid()
{
    const CGFloat pixel = 1 / UIScreen::main().scale();
    std::vector<std::shared_ptr<UIView>> rows;
    for (int row = 0; row < gridCells; ++row) {
        std::vector<std::shared_ptr<UIView>> cells;
        for (int column = 0; column < gridCells; ++column) {
            auto cell = UIView::create();
            cell->layer().setBorderWidth(pixel);
            cell->layer().setBorderColor(UIColor::lightGray().cgColor());
            cells.push_back(std::move(cell));
        }
        rows.push_back(equalStack(std::move(cells), UILayoutConstraintAxis::horizontal));
    }
    gridView_ = equalStack(std::move(rows), UILayoutConstraintAxis::vertical);
    gridView_->setUserInteractionEnabled(false);
    // Placed once, over the picture as the check sees it (the views laid out first, as the
    // first appearance may come before the first layout pass); not laid out again.
    view()->layoutIfNeeded();
    gridView_->setFrame(riddleFrame());
    canvasView_->contentView()->addSubview(gridView_);
}
