#include "UtilsCore/Sources/Interface/NavigationBar/NavigationBarViewItem.hpp"

using namespace platform;

std::shared_ptr<NavigationBarViewItem> NavigationBarViewItem::create(
    std::shared_ptr<UIView> view, StateHandler stateHandler)
{
    return std::shared_ptr<NavigationBarViewItem>(new NavigationBarViewItem(std::move(view), std::move(stateHandler)));
}

NavigationBarViewItem::NavigationBarViewItem(std::shared_ptr<UIView> view, StateHandler stateHandler)
    : view_(std::move(view))
    , stateHandler_(std::move(stateHandler))
{
}

void NavigationBarViewItem::setState(NavigationItemState state)
{
    state_ = state;
    if (stateHandler_)
        stateHandler_(*this, state_);
}

void NavigationBarViewItem::setTintColor(std::optional<UIColor> color)
{
    tintColor_ = color;
    applyTintColor(tintColor_);
}

void NavigationBarViewItem::applyTintColor(std::optional<UIColor> color) { view_->setTintColor(color); }
