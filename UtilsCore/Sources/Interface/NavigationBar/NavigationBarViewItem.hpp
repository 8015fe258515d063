#pragma once

// A bar item over any view; what the state means for the view is up to the handler.

#include "UtilsCore/Sources/Interface/NavigationBar/NavigationItem.hpp"

#include <functional>
#include <memory>
#include <optional>

class NavigationBarViewItem : public NavigationItem {
public:
    using StateHandler = std::function<void(NavigationBarViewItem&, NavigationItemState)>;

    static std::shared_ptr<NavigationBarViewItem> create(
        std::shared_ptr<platform::UIView> view, StateHandler stateHandler = nullptr);

    std::shared_ptr<platform::UIView> view() const override { return view_; }
    NavigationItemState state() const override { return state_; }
    // Calls the handler on every write, also when the state does not change.
    void setState(NavigationItemState state) override;
    std::optional<platform::UIColor> tintColor() const override { return tintColor_; }
    void setTintColor(std::optional<platform::UIColor> color) override;
    virtual const StateHandler& stateHandler() const { return stateHandler_; }
    virtual void setStateHandler(StateHandler handler) { stateHandler_ = std::move(handler); }
    void applyTintColor(std::optional<platform::UIColor> color) override;

protected:
    NavigationBarViewItem(std::shared_ptr<platform::UIView> view, StateHandler stateHandler);

private:
    NavigationItemState state_ = NavigationItemState::enabled;
    std::optional<platform::UIColor> tintColor_;
    std::shared_ptr<platform::UIView> view_;
    StateHandler stateHandler_;
};
