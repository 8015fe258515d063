#include "Sources/Scenes/Game/View/GameErrorView.hpp"

#include "Sources/Common/Extensions/ConstraintMaker+Steps.hpp"
#include "Sources/Common/Extensions/UILabel+Factory.hpp"

using namespace platform;

std::shared_ptr<GameErrorView> GameErrorView::create(std::optional<std::string> message, std::optional<UIImage> badgeImage)
{
    auto view = make<GameErrorView>(CGRect::zero(), std::move(message), std::move(badgeImage));
    view->setup();
    return view;
}

GameErrorView::GameErrorView(std::optional<std::string> message, std::optional<UIImage> badgeImage)
    : message_(std::move(message))
    , badgeImage_(std::move(badgeImage))
    , label_(makeLabel({ .font = UIFont::systemFont(15, UIFontWeight::medium()),
          .alignment = NSTextAlignment::center,
          .baselineAdjustment = UIBaselineAdjustment::alignCenters,
          .isRigid = true,
          .numberOfLines = 0 }))
    , badgeView_(UIImageView::create())
{
    // The badge's width is the canvas's: just below required, the label's own width gives
    // way to it and the text wraps.
    setRigidity(*label_, UILayoutPriority { 999 });
}

void GameErrorView::setup()
{
    // A verdict never takes a touch meant for the drawing beneath it.
    setUserInteractionEnabled(false);
    addSubview(badgeView_);
    makeConstraints(*badgeView_, [this](ConstraintMaker& make) { pinEdges(make, *this); });
    badgeView_->setImage(badgeImage_);
    label_->setText(message_);
    badgeView_->addSubview(label_);
    // The badge's band lies low in its picture: more room above the text than below.
    makeConstraints(*label_, [this](ConstraintMaker& make) {
        pinEdges(make, *badgeView_, UIEdgeInsets { .top = 50, .left = 45, .bottom = 35, .right = 45 });
    });
}

void GameErrorView::setMessage(std::optional<std::string> message)
{
    message_ = std::move(message);
    label_->setText(message_);
}

void GameErrorView::setBadgeImage(std::optional<UIImage> badgeImage)
{
    badgeImage_ = std::move(badgeImage);
    badgeView_->setImage(badgeImage_);
}
