#include "UtilsCore/Sources/Interface/ExtendedButton.hpp"

using namespace platform;

ExtendedButton::ExtendedButton(ButtonType type)
    : UIButton(type)
{
}

std::shared_ptr<ExtendedButton> ExtendedButton::makeExtended(const CGRect& frame, ButtonType type)
{
    auto button = makeButton<ExtendedButton>(frame, type);
    button->setExclusiveTouch(true);
    return button;
}

std::shared_ptr<ExtendedButton> ExtendedButton::create(const CGRect& frame)
{
    return makeExtended(frame, ButtonType::custom);
}

std::shared_ptr<ExtendedButton> ExtendedButton::create(ButtonType type) { return makeExtended(CGRect::zero(), type); }

bool ExtendedButton::pointInside(CGPoint point, const UIEvent*) const
{
    const CGRect bounds = this->bounds();
    const UIEdgeInsets insets = tapAreaInsets();
    const CGFloat width = bounds.width() - (insets.left + insets.right);
    const CGFloat height = bounds.height() - (insets.top + insets.bottom);
    if (!(width > 0) || !(height > 0))
        return false;
    return CGRect::fromXYWH(bounds.minX() + insets.left, bounds.minY() + insets.top, width, height).contains(point);
}

void ExtendedButton::setShadowColor(const UIColor& color)
{
    shadowColor_ = color;
    layer().setShadowColor(color.cgColor());
}

bool ExtendedButton::isHighlighted() const { return UIButton::isHighlighted(); }

void ExtendedButton::setHighlighted(bool highlighted)
{
    UIButton::setHighlighted(highlighted);
    setAlpha(isHighlighted() ? hightlightAlpha() : 1.0);
}

void ExtendedButton::traitCollectionDidChange(const UITraitCollection* previous)
{
    UIButton::traitCollectionDidChange(previous);
    // Our colours do not vary with the interface style, so this sets the same colour
    // again; it still replaces whatever was put on the layer directly.
    layer().setShadowColor(shadowColor().cgColor());
}
