/*
 * Shows a blur effect as a flat tint, using a backdrop view behind a content view that layout
 * stretches over the whole bounds.
 */
#include "platform/ui/controls/UIVisualEffectView.hpp"

namespace platform {

namespace {

// The frosted tint that stands in for each blur style.
UIColor backdropColor(UIBlurEffect::Style style)
{
    switch (style) {
    case UIBlurEffect::Style::extraLight:
        return UIColor(0.97, 0.9);
    case UIBlurEffect::Style::light:
    case UIBlurEffect::Style::regular:
        return UIColor(0.97, 0.8);
    case UIBlurEffect::Style::prominent:
        return UIColor(0.92, 0.9);
    case UIBlurEffect::Style::dark:
        return UIColor(0.11, 0.73);
    }
    // Reached for a style value that no case names.
    return UIColor::clear();
}

} // namespace

std::shared_ptr<UIVisualEffectView> UIVisualEffectView::create(std::optional<UIBlurEffect> effect)
{
    auto view = make<UIVisualEffectView>(CGRect::zero());
    // Both children must exist before setEffect() and layout, which use them without a check. The
    // backdrop is added first so that it lies behind the content.
    view->backdrop_ = UIView::create();
    view->backdrop_->setUserInteractionEnabled(false);
    view->contentView_ = UIView::create();
    view->addSubview(view->backdrop_);
    view->addSubview(view->contentView_);
    view->setEffect(effect);
    return view;
}

void UIVisualEffectView::setEffect(std::optional<UIBlurEffect> effect)
{
    effect_ = effect;
    backdrop_->setBackgroundColor(effect ? std::optional(backdropColor(effect->style)) : std::nullopt);
    // Without an effect just the backdrop goes; the content view stays visible.
    backdrop_->setHidden(!effect);
}

void UIVisualEffectView::layoutSubviews()
{
    backdrop_->setFrame(bounds());
    contentView_->setFrame(bounds());
}

} // namespace platform
