#include "UtilsCore/Sources/Interface/NavigationBar/NavigationBar.hpp"

using namespace platform;

std::shared_ptr<NavigationBar> NavigationBar::create(const CGRect& frame)
{
    auto bar = make<NavigationBar>(frame);
    bar->setup();
    return bar;
}

void NavigationBar::setup()
{
    setTintColor(UIColor::black());

    // The effects view fills the bar; the separator is a one-point line along its bottom.
    addSubview(effectsView_);
    effectsView_->setTranslatesAutoresizingMaskIntoConstraints(false);
    NSLayoutConstraint::activate({
        effectsView_->topAnchor().constraintEqualTo(topAnchor()),
        effectsView_->bottomAnchor().constraintEqualTo(bottomAnchor()),
        effectsView_->leftAnchor().constraintEqualTo(leftAnchor()),
        effectsView_->rightAnchor().constraintEqualTo(rightAnchor()),
    });
    addSubview(separator_);
    separator_->setTranslatesAutoresizingMaskIntoConstraints(false);
    NSLayoutConstraint::activate({
        separator_->bottomAnchor().constraintEqualTo(bottomAnchor()),
        separator_->leftAnchor().constraintEqualTo(leftAnchor()),
        separator_->rightAnchor().constraintEqualTo(rightAnchor()),
        separator_->heightAnchor().constraintEqualToConstant(1.0),
    });

    layoutItems();
    applyBackground();
}

void NavigationBar::setBackground(const Background& background)
{
    background_ = background;
    applyBackground();
}

void NavigationBar::applyBackground()
{
    if (const auto* blur = std::get_if<Blur>(&background_)) {
        effectsView_->setEffect(UIBlurEffect { blur->style });
        setBackgroundColor(UIColor::clear());
    } else {
        effectsView_->setEffect(std::nullopt);
        setBackgroundColor(std::get<Color>(background_).color);
    }
}

void NavigationBar::replace(std::shared_ptr<NavigationItem>& slot, std::shared_ptr<NavigationItem> item)
{
    if (slot)
        slot->view()->removeFromSuperview();
    slot = std::move(item);
    layoutItems();
}

void NavigationBar::setTitleItem(std::shared_ptr<NavigationItem> item) { replace(titleItem_, std::move(item)); }
void NavigationBar::setLeftItem(std::shared_ptr<NavigationItem> item) { replace(leftItem_, std::move(item)); }
void NavigationBar::setRightItem(std::shared_ptr<NavigationItem> item) { replace(rightItem_, std::move(item)); }

void NavigationBar::setContentInsets(const UIEdgeInsets& insets)
{
    contentInsets_ = insets;
    layoutItems();
}

void NavigationBar::setMinimumItemSpacing(CGFloat spacing)
{
    minimumItemSpacing_ = spacing;
    layoutItems();
}

std::optional<UIColor> NavigationBar::separatorColor() const { return separator_->backgroundColor(); }

void NavigationBar::setSeparatorColor(std::optional<UIColor> color) { separator_->setBackgroundColor(std::move(color)); }

std::optional<UIColor> NavigationBar::titleTintColor() const
{
    return titleItem_ ? titleItem_->tintColor() : std::nullopt;
}

void NavigationBar::setTitleTintColor(std::optional<UIColor> color)
{
    if (titleItem_)
        titleItem_->setTintColor(std::move(color));
    setTitleItem(titleItem_);
}

void NavigationBar::setTintColor(std::optional<UIColor> color)
{
    UIView::setTintColor(std::move(color));
    applyTintToItems();
}

void NavigationBar::applyTintToItems()
{
    for (const auto* item : { &leftItem_, &rightItem_, &titleItem_ }) {
        if (*item && !(*item)->tintColor())
            (*item)->applyTintColor(tintColor());
    }
}

void NavigationBar::layoutItems()
{
    const UIEdgeInsets insets = contentInsets_;
    const CGFloat heightAllowance = -(insets.top + insets.bottom);
    const CGFloat verticalOffset = (insets.top - insets.bottom) * 0.5;

    // Removing a view drops every constraint that tied it to the bar, so each pass starts clean.
    auto place = [&](const std::shared_ptr<NavigationItem>& item, UILayoutPriority resistance) {
        auto view = item->view();
        view->setContentCompressionResistancePriority(resistance, UILayoutConstraintAxis::horizontal);
        view->removeFromSuperview();
        addSubview(view);
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        return view;
    };

    std::shared_ptr<UIView> title;
    if (titleItem_) {
        title = place(titleItem_, UILayoutPriority::defaultLow());
        auto centerX = title->centerXAnchor().constraintEqualTo(centerXAnchor());
        centerX->setPriority(UILayoutPriority::defaultLow());
        NSLayoutConstraint::activate({
            title->heightAnchor().constraintLessThanOrEqualTo(heightAnchor(), heightAllowance),
            title->centerYAnchor().constraintEqualTo(centerYAnchor(), verticalOffset),
            centerX,
            title->leftAnchor().constraintGreaterThanOrEqualTo(leftAnchor(), insets.left),
            title->rightAnchor().constraintLessThanOrEqualTo(rightAnchor(), -insets.right),
        });
    }
    if (leftItem_) {
        auto view = place(leftItem_, UILayoutPriority::required());
        const NSLayoutAnchor limit = title ? title->leftAnchor() : rightAnchor();
        NSLayoutConstraint::activate({
            view->heightAnchor().constraintLessThanOrEqualTo(heightAnchor(), heightAllowance),
            view->centerYAnchor().constraintEqualTo(centerYAnchor(), verticalOffset),
            view->leftAnchor().constraintEqualTo(leftAnchor(), insets.left),
            view->rightAnchor().constraintLessThanOrEqualTo(limit, -minimumItemSpacing_),
        });
    }
    if (rightItem_) {
        auto view = place(rightItem_, UILayoutPriority::required());
        const NSLayoutAnchor limit = title ? title->rightAnchor() : leftAnchor();
        NSLayoutConstraint::activate({
            view->heightAnchor().constraintLessThanOrEqualTo(heightAnchor(), heightAllowance),
            view->centerYAnchor().constraintEqualTo(centerYAnchor(), verticalOffset),
            view->rightAnchor().constraintEqualTo(rightAnchor(), -insets.right),
            view->leftAnchor().constraintGreaterThanOrEqualTo(limit, minimumItemSpacing_),
        });
    }
    for (const auto* item : { &titleItem_, &leftItem_, &rightItem_ }) {
        if (*item)
            (*item)->view()->layoutIfNeeded();
    }
    applyTintToItems();
}

bool NavigationBar::pointInside(CGPoint point, const UIEvent* event) const
{
    if (!bounds().contains(point))
        return false;
    if (!passInsideTouches_)
        return true;
    // Only the item views take touches; the bar's empty parts let them through.
    for (const auto* item : { &titleItem_, &leftItem_, &rightItem_ }) {
        if (!*item)
            continue;
        auto view = (*item)->view();
        if (view->pointInside(convertPointTo(point, view.get()), event))
            return true;
    }
    return false;
}
