/*
 * Builds the game screen's top bar and keeps its labels and hint counter in step with one state
 * value. The constructor makes the parts, then setup() wires the taps, lays everything out and
 * shows the first state, so a bar must come from create(). Later states enter through setState(),
 * which stores them and calls update(). Taps go the other way, through exit() and openStore() to a
 * weakly held delegate.
 */
#include "Sources/Scenes/Game/View/GameNavigationBar.hpp"

#include "Sources/Catalogue/Assets/ImageAsset.hpp"
#include "Sources/Common/Appearance/UIFont+AppFont.hpp"
#include "Sources/Common/Extensions/ConstraintMaker+Steps.hpp"
#include "Sources/Common/Extensions/UIButton+Factory.hpp"
#include "Sources/Common/Extensions/UIControl+Sound.hpp"
#include "Sources/Common/Extensions/UILabel+Factory.hpp"
#include "Sources/Generated/Strings.hpp"
#include "platform/ui/constraints/UILayoutGuide.hpp"

#include <string>

using namespace platform;

std::shared_ptr<GameNavigationBar> GameNavigationBar::create(GameNavigationBarState state)
{
    auto bar = make<GameNavigationBar>(CGRect::zero(), std::move(state));
    // Kept apart from construction because setup() takes a shared pointer to the bar, which exists
    // only once make() has returned.
    bar->setup();
    return bar;
}

GameNavigationBar::GameNavigationBar(GameNavigationBarState state)
    : state_(std::move(state))
    , questionLabel_(makeLabel({ .font = UIFont::systemFont(15, UIFontWeight::medium()),
          .alignment = NSTextAlignment::center,
          .baselineAdjustment = UIBaselineAdjustment::alignCenters,
          .isRigid = true,
          .numberOfLines = 1 }))
    , titleLabel_(makeLabel({ .font = appFont(24),
          .alignment = NSTextAlignment::center,
          .baselineAdjustment = UIBaselineAdjustment::alignCenters,
          .isRigid = true,
          .numberOfLines = 1 }))
    , hintsControl_(HintsControl::create(0))
    , exitButton_(makeIconButton(ImageAsset { "home_icon" }.image()))
{
    // The question's width is the bar's less 80: just below required, the label's own
    // width gives way to it and a long question shrinks.
    setRigidity(*questionLabel_, UILayoutPriority { 999 });
    // The sound is attached to the control itself, so a tap is heard even when there is no
    // delegate to act on it.
    playSoundOnTap(*hintsControl_, Sound::tapFeedback());
    playSoundOnTap(*exitButton_, Sound::tapFeedback());
}

void GameNavigationBar::setup()
{
    auto self = std::static_pointer_cast<GameNavigationBar>(sharedFromThis());
    hintsControl_->addTarget(self, &GameNavigationBar::openStore, UIControl::Event::touchUpInside);
    exitButton_->addTarget(self, &GameNavigationBar::exit, UIControl::Event::touchUpInside);

    auto row = UIStackView::create({ exitButton_, titleLabel_, hintsControl_ });
    row->setAxis(UILayoutConstraintAxis::horizontal);
    row->setAlignment(UIStackView::Alignment::center);
    // Spaces the centres evenly, not the gaps: the title's centre lies midway between those of the
    // button and the hint counter, even when these differ in width.
    row->setDistribution(UIStackView::Distribution::equalCentering);
    addSubview(row);
    auto& safeArea = safeAreaLayoutGuide();
    makeConstraints(*row, [&](ConstraintMaker& make) {
        make.height().equalTo(40);
        // With the safe area starting at the bar's top, the row spans 15 to 55 of the 75 points,
        // which leaves 20 below it for the question.
        make.top().equalTo(safeArea.topAnchor()).offset(15);
        make.left().equalTo(safeArea.leftAnchor()).offset(20);
        make.right().equalTo(safeArea.rightAnchor()).offset(-15);
    });

    // The question lies along the bar's bottom, outside the row.
    addSubview(questionLabel_);
    makeConstraints(*questionLabel_, [](ConstraintMaker& make) {
        make.bottom().centerX().equalToSuperview();
        // Leaves 40 points free on each side: a bar 375 wide gives the question 295.
        make.width().equalToSuperview().offset(-80);
    });
    update();
}

void GameNavigationBar::setState(GameNavigationBarState state)
{
    state_ = std::move(state);
    update();
}

void GameNavigationBar::update()
{
    // The counter was created with 0, so the real hint count first appears through this call.
    hintsControl_->setAmount(state_.hints);
    titleLabel_->setText(Strings::General::levelN(std::to_string(state_.level)));
    questionLabel_->setText(state_.question);
}

void GameNavigationBar::exit()
{
    if (auto delegate = delegate_.lock())
        delegate->didPressExit();
}

void GameNavigationBar::openStore()
{
    if (auto delegate = delegate_.lock())
        delegate->didPressStore();
}
