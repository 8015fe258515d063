#pragma once

// What the navigation bar places in its slots: one view with its own optional tint
// and an enabled or disabled state.

#include "platform/graphics/UIColor.hpp"
#include "platform/ui/core/UIView.hpp"

#include <memory>
#include <optional>

enum class NavigationItemState { enabled, disabled };

class NavigationItem {
public:
    virtual ~NavigationItem() = default;

    virtual std::shared_ptr<platform::UIView> view() const = 0;
    // Absent: the item shows the bar's tint.
    virtual std::optional<platform::UIColor> tintColor() const = 0;
    virtual void setTintColor(std::optional<platform::UIColor> color) = 0;
    virtual NavigationItemState state() const = 0;
    virtual void setState(NavigationItemState state) = 0;
    // Shows the colour on the view; the bar calls it with its own tint for items without one.
    virtual void applyTintColor(std::optional<platform::UIColor> color) = 0;
};
