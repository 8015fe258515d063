#pragma once

#include "platform/ui/core/UIView.hpp"

#include <memory>

// A screen that tells the popup transition which view to scale (the card), while the
// whole screen fades.
class PopupTransitionable {
public:
    virtual ~PopupTransitionable() = default;
    virtual std::shared_ptr<platform::UIView> popupView() const = 0;
};
