#pragma once

#include "UtilsCore/Sources/Interface/TabBar/TabBarItemViewable.hpp"
#include "platform/ui/controllers/UIViewController.hpp"

#include <memory>
#include <string>

// One tab: its identifier, the controller it shows and its view in the bar.
struct TabBarItem {
    std::string id;
    std::shared_ptr<platform::UIViewController> viewController;
    std::shared_ptr<TabBarItemViewable> itemView;
};
