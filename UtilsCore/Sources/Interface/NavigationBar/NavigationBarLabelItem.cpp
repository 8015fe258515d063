#include "UtilsCore/Sources/Interface/NavigationBar/NavigationBarLabelItem.hpp"

using namespace platform;

namespace {

// A new label's text colour, used when an enabled item has no tint.
UIColor defaultTextColor() { return UILabel::create()->textColor(); }

} // namespace

std::shared_ptr<NavigationBarLabelItem> NavigationBarLabelItem::create(std::shared_ptr<UILabel> label)
{
    auto color = label->textColor();
    return std::shared_ptr<NavigationBarLabelItem>(new NavigationBarLabelItem(std::move(label), color));
}

std::shared_ptr<NavigationBarLabelItem> NavigationBarLabelItem::create(
    std::optional<std::string> title, std::optional<UIColor> tintColor, std::optional<UIFont> font)
{
    auto label = UILabel::create();
    label->setText(std::move(title));
    if (font)
        label->setFont(*font);
    if (tintColor)
        label->setTextColor(*tintColor);
    label->setLineBreakMode(NSLineBreakMode::byTruncatingTail);
    label->setBaselineAdjustment(UIBaselineAdjustment::alignCenters);
    label->setAdjustsFontSizeToFitWidth(true);
    return std::shared_ptr<NavigationBarLabelItem>(new NavigationBarLabelItem(std::move(label), tintColor));
}

NavigationBarLabelItem::NavigationBarLabelItem(std::shared_ptr<UILabel> label, std::optional<UIColor> tintColor)
    : tintColor_(tintColor)
    , label_(std::move(label))
{
}

void NavigationBarLabelItem::setTintColor(std::optional<UIColor> color)
{
    tintColor_ = color;
    applyTintColor(tintColor_);
}

void NavigationBarLabelItem::setDisabledColor(const UIColor& color)
{
    disabledColor_ = color;
    if (state_ == NavigationItemState::disabled)
        label_->setTextColor(disabledColor_);
}

void NavigationBarLabelItem::setState(NavigationItemState state)
{
    state_ = state;
    if (state_ == NavigationItemState::disabled)
        label_->setTextColor(disabledColor_);
    else
        label_->setTextColor(tintColor_.value_or(defaultTextColor()));
}

void NavigationBarLabelItem::applyTintColor(std::optional<UIColor> color)
{
    if (state_ == NavigationItemState::disabled)
        return;
    label_->setTextColor(color.value_or(defaultTextColor()));
}
