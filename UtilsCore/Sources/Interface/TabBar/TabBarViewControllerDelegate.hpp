#pragma once

#include "UtilsCore/Sources/Interface/TabBar/TabBarItem.hpp"

class TabBarViewController;

// Told about the user's taps on the bar only, never about selections made in code.
class TabBarViewControllerDelegate {
public:
    virtual ~TabBarViewControllerDelegate() = default;
    // Another tab than the current one; called before the switch.
    virtual void tabBarViewControllerDidSelect(TabBarViewController& controller, const TabBarItem& tab) = 0;
    // The tab that is already current.
    virtual void tabBarViewControllerDidReselect(TabBarViewController& controller, const TabBarItem& tab) = 0;
};
