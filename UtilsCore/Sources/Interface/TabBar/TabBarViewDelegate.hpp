#pragma once

class TabBarViewable;

// Told by the bar view when the user selects one of its items.
class TabBarViewDelegate {
public:
    virtual ~TabBarViewDelegate() = default;
    virtual void tabBarViewDidSelectItemAt(TabBarViewable& tabBarView, int index) = 0;
};
