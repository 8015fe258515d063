#pragma once

// The bar view under the tabs. The package does not ship one: any view that lays out
// its items, reports taps to its delegate and marks the selected item serves.

#include "UtilsCore/Sources/Interface/TabBar/TabBarItemViewable.hpp"
#include "UtilsCore/Sources/Interface/TabBar/TabBarViewDelegate.hpp"

#include <memory>
#include <vector>

class TabBarViewable : public platform::UIView {
public:
    // Expected to be held weakly.
    virtual std::shared_ptr<TabBarViewDelegate> delegate() const = 0;
    virtual void setDelegate(std::weak_ptr<TabBarViewDelegate> delegate) = 0;
    virtual const std::vector<std::shared_ptr<TabBarItemViewable>>& items() const = 0;
    virtual void setItems(std::vector<std::shared_ptr<TabBarItemViewable>> items) = 0;
    // The height of the bar above the bottom of the safe area.
    virtual platform::CGFloat barHeight() const = 0;
    virtual void selectItemAt(int index, bool animated) = 0;

protected:
    TabBarViewable() = default;
};
