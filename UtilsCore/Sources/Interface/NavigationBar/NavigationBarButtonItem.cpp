#include "UtilsCore/Sources/Interface/NavigationBar/NavigationBarButtonItem.hpp"

using namespace platform;

std::shared_ptr<NavigationBarButtonItem> NavigationBarButtonItem::create(const Content& content)
{
    std::shared_ptr<NavigationBarButtonItem> item(new NavigationBarButtonItem(content));
    item->setup();
    return item;
}

NavigationBarButtonItem::NavigationBarButtonItem(const Content& content)
    : button_(ExtendedButton::create(content.type))
{
    button_->setTitle(content.title, UIControl::State::normal);
    button_->setImage(content.image, UIControl::State::normal);
    button_->setImage(content.highlightedImage, UIControl::State::highlighted);
    if (content.font && button_->titleLabel())
        button_->titleLabel()->setFont(*content.font);
}

void NavigationBarButtonItem::setup()
{
    button_->setTapAreaInsets({ -20, -20, -20, -20 });
    button_->sizeToFit();
    button_->setTitleColor(UIColor::darkGray(), UIControl::State::disabled);
    button_->setUserInteractionEnabled(false);
}

NavigationItemState NavigationBarButtonItem::state() const
{
    return button_->isEnabled() ? NavigationItemState::enabled : NavigationItemState::disabled;
}

void NavigationBarButtonItem::setState(NavigationItemState state)
{
    button_->setEnabled(state == NavigationItemState::enabled);
}

void NavigationBarButtonItem::setTintColor(std::optional<UIColor> color)
{
    tintColor_ = color;
    applyTintColor(tintColor_);
}

void NavigationBarButtonItem::applyTintColor(std::optional<UIColor> color)
{
    button_->setTintColor(color);
    button_->setTitleColor(color, UIControl::State::normal);
}

std::optional<UIFont> NavigationBarButtonItem::font() const
{
    if (!button_->titleLabel())
        return std::nullopt;
    return button_->titleLabel()->font();
}

void NavigationBarButtonItem::setFont(std::optional<UIFont> font)
{
    if (font && button_->titleLabel())
        button_->titleLabel()->setFont(*font);
}

std::optional<std::string> NavigationBarButtonItem::title() const { return button_->title(UIControl::State::normal); }

void NavigationBarButtonItem::setTitle(std::optional<std::string> title)
{
    button_->setTitle(std::move(title), UIControl::State::normal);
}

std::optional<UIImage> NavigationBarButtonItem::image() const { return button_->image(UIControl::State::normal); }

void NavigationBarButtonItem::setImage(std::optional<UIImage> image)
{
    button_->setImage(std::move(image), UIControl::State::normal);
}

std::optional<UIImage> NavigationBarButtonItem::highlightedImage() const
{
    return button_->image(UIControl::State::highlighted);
}

void NavigationBarButtonItem::setHighlightedImage(std::optional<UIImage> image)
{
    button_->setImage(std::move(image), UIControl::State::highlighted);
}

void NavigationBarButtonItem::updateInteraction()
{
    // Targets that are gone no longer count.
    button_->setUserInteractionEnabled(!button_->allTargets().empty());
}
