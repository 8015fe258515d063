#pragma once

// A view that stands for one tab in the bar: it shows whether it is selected and
// reports taps through its handler.

#include "platform/ui/core/UIView.hpp"

#include <functional>

enum class TabBarItemState { selected, normal };

class TabBarItemViewable : public platform::UIView {
public:
    using TapHandler = std::function<void(TabBarItemViewable&)>;

    virtual TabBarItemState state() const = 0;
    virtual void setState(TabBarItemState state) = 0;
    virtual const TapHandler& tapHandler() const = 0;
    virtual void setTapHandler(TapHandler handler) = 0;

protected:
    TabBarItemViewable() = default;
};
