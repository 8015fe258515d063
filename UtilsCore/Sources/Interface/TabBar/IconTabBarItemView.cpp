#include "UtilsCore/Sources/Interface/TabBar/IconTabBarItemView.hpp"

#include "platform/ui/gestures/UITapGestureRecognizer.hpp"

using namespace platform;

std::shared_ptr<IconTabBarItemView> IconTabBarItemView::create(
    std::optional<std::string> title, std::optional<UIImage> icon, std::shared_ptr<UIView> badgeView)
{
    auto view = make<IconTabBarItemView>(CGRect::zero(), std::move(badgeView));
    view->iconView_->setImage(std::move(icon));
    view->titleLabel_->setText(std::move(title));
    view->setup();
    return view;
}

IconTabBarItemView::IconTabBarItemView(std::shared_ptr<UIView> badgeView)
    : badgeView_(std::move(badgeView))
{
}

void IconTabBarItemView::setup()
{
    addSubview(iconView_);
    addSubview(titleLabel_);

    titleLabel_->setAdjustsFontSizeToFitWidth(true);
    titleLabel_->setTextAlignment(NSTextAlignment::center);
    titleLabel_->setContentHuggingPriority(UILayoutPriority::required(), UILayoutConstraintAxis::vertical);
    titleLabel_->setContentCompressionResistancePriority(UILayoutPriority::required(), UILayoutConstraintAxis::vertical);
    titleLabel_->setTranslatesAutoresizingMaskIntoConstraints(false);
    NSLayoutConstraint::activate({
        titleLabel_->leftAnchor().constraintEqualTo(leftAnchor()),
        titleLabel_->bottomAnchor().constraintEqualTo(bottomAnchor()),
        titleLabel_->rightAnchor().constraintEqualTo(rightAnchor()),
    });

    // The icon keeps its own size, centred above the title.
    iconView_->setContentMode(UIViewContentMode::center);
    iconView_->setTranslatesAutoresizingMaskIntoConstraints(false);
    NSLayoutConstraint::activate({
        iconView_->topAnchor().constraintEqualTo(topAnchor()),
        iconView_->centerXAnchor().constraintEqualTo(centerXAnchor()),
        iconView_->widthAnchor().constraintLessThanOrEqualTo(widthAnchor()),
        iconView_->bottomAnchor().constraintEqualTo(titleLabel_->topAnchor(), -4.0),
    });

    auto tap = UITapGestureRecognizer::create();
    tap->addTarget(std::static_pointer_cast<IconTabBarItemView>(sharedFromThis()), &IconTabBarItemView::handleTap);
    addGestureRecognizer(tap);

    updateColors();
    placeBadge();
}

void IconTabBarItemView::placeBadge()
{
    if (!badgeView_)
        return;
    addSubview(badgeView_);
    badgeView_->setTranslatesAutoresizingMaskIntoConstraints(false);
    // On the icon's top right corner.
    NSLayoutConstraint::activate({
        badgeView_->centerYAnchor().constraintEqualTo(iconView_->topAnchor(), 2.5),
        badgeView_->centerXAnchor().constraintEqualTo(iconView_->rightAnchor()),
    });
}

void IconTabBarItemView::setBadgeView(std::shared_ptr<UIView> badge)
{
    if (badgeView_ && badgeView_->superview() == this)
        badgeView_->removeFromSuperview();
    badgeView_ = std::move(badge);
    placeBadge();
}

void IconTabBarItemView::setColor(const UIColor& color)
{
    color_ = color;
    updateColors();
}

void IconTabBarItemView::setState(TabBarItemState state)
{
    state_ = state;
    updateColors();
}

std::optional<UIImage> IconTabBarItemView::icon() const { return iconView_->image(); }

void IconTabBarItemView::setIcon(std::optional<UIImage> icon) { iconView_->setImage(std::move(icon)); }

void IconTabBarItemView::handleTap(UIGestureRecognizer&)
{
    if (tapHandler_)
        tapHandler_(*this);
}

void IconTabBarItemView::updateColors()
{
    const UIColor shown = state_ == TabBarItemState::selected ? color_ : color_.withAlphaComponent(0.6);
    iconView_->setTintColor(shown);
    titleLabel_->setTextColor(shown);
}
