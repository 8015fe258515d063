#include "Sources/Common/View/ErrorView.hpp"

#include "Sources/Common/Appearance/UIFont+AppFont.hpp"
#include "Sources/Common/Extensions/ConstraintMaker+Steps.hpp"
#include "Sources/Common/Extensions/UIButton+Factory.hpp"
#include "Sources/Common/Extensions/UIControl+Sound.hpp"
#include "Sources/Common/Extensions/UILabel+Factory.hpp"
#include "Sources/Catalogue/Assets/ImageAsset.hpp"
#include "Sources/Generated/Strings.hpp"

using namespace platform;

std::shared_ptr<ErrorView> ErrorView::create(std::optional<std::string> title, std::optional<std::string> message,
    UIColor textColor, std::function<void()> onRetry)
{
    auto view = make<ErrorView>(CGRect::zero(), title ? std::move(title) : Strings::General::oops(), std::move(message),
        textColor, std::move(onRetry));
    view->setup();
    return view;
}

ErrorView::ErrorView(std::optional<std::string> title, std::optional<std::string> message, UIColor textColor,
    std::function<void()> onRetry)
    : onRetry_(std::move(onRetry))
    , textColor_(textColor)
    , title_(std::move(title))
    , message_(std::move(message))
    , titleLabel_(makeLabel({ .font = appFont(24),
          .alignment = NSTextAlignment::center,
          .baselineAdjustment = UIBaselineAdjustment::alignCenters,
          .isRigid = true,
          .numberOfLines = 1 }))
    , messageLabel_(makeLabel({ .font = UIFont::systemFont(18),
          .alignment = NSTextAlignment::center,
          .baselineAdjustment = UIBaselineAdjustment::alignCenters,
          .isRigid = true,
          .numberOfLines = 0 }))
    , retryButton_(makeImageButton(
          { .title = Strings::General::retry(), .titleColor = UIColor::black(), .font = appFont(24) }))
{
    // The labels fill the column (their text is centred in it): just below required, a
    // rigid label's own size gives way to the column's edges.
    setRigidity(*titleLabel_, UILayoutPriority { 999 });
    setRigidity(*messageLabel_, UILayoutPriority { 999 });
    playSoundOnTap(*retryButton_, Sound::tapFeedback());
    makeConstraints(*retryButton_, [](ConstraintMaker& make) { constrainSize(make, { 185, 42.5 }); });
    retryButton_->setBackgroundImage(ImageAsset { "large_green_button" }.image(), UIControl::State::normal);
}

void ErrorView::retryPressed()
{
    if (onRetry_)
        onRetry_();
}

void ErrorView::setup()
{
    retryButton_->addTarget(std::static_pointer_cast<ErrorView>(sharedFromThis()), &ErrorView::retryPressed,
        UIControl::Event::touchUpInside);
    titleLabel_->setText(title_);
    titleLabel_->setTextColor(textColor_);
    messageLabel_->setText(message_);
    messageLabel_->setTextColor(textColor_);

    // A centred column: title, 10 points, message, 30 points, button; as wide as the
    // view less 70 and never taller than the view.
    auto column = UIView::create();
    addSubview(column);
    makeConstraints(*column, [&](ConstraintMaker& make) {
        make.height().lessThanOrEqualToSuperview();
        make.width().equalToSuperview().offset(-70);
        make.center().equalToSuperview();
    });
    column->addSubview(titleLabel_);
    column->addSubview(messageLabel_);
    column->addSubview(retryButton_);
    makeConstraints(*titleLabel_, [&](ConstraintMaker& make) {
        make.top().left().right().equalToSuperview();
    });
    makeConstraints(*messageLabel_, [&](ConstraintMaker& make) {
        make.top().equalTo(titleLabel_->bottomAnchor()).offset(10);
        make.left().right().equalToSuperview();
    });
    makeConstraints(*retryButton_, [&](ConstraintMaker& make) {
        make.top().equalTo(messageLabel_->bottomAnchor()).offset(30);
        make.centerX().bottom().equalToSuperview();
    });
}
