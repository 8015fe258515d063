#pragma once

#include "platform/ui/core/UIView.hpp"
#include "platform/ui/controllers/UIViewController.hpp"

#include <memory>

// What an embedding or a removal through an animator tells the animator: the container
// controller, the controller added or removed, the view that holds (or held) the child's
// view, whether the caller asked for animation, and whether the child is being added
// (true) or removed (false). Holds the three objects strongly.
struct ViewControllerLayoutContext {
    const std::shared_ptr<platform::UIViewController> parent;
    const std::shared_ptr<platform::UIViewController> child;
    const std::shared_ptr<platform::UIView> container;
    const bool animated = false;
    const bool presenting = false;
};
