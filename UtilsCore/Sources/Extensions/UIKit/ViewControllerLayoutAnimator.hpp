#pragma once

#include "UtilsCore/Sources/Extensions/UIKit/ViewControllerLayoutContext.hpp"

#include <functional>

// Places (and may animate) a child controller's view as it is embedded or removed; see
// the animator forms of embed() and removeFromParentController(). When presenting, the
// child's view is already in the container and the child is already a child controller;
// when removing, both still hold and the removal itself follows the completion. Calls
// the completion once. The package supplies no animator of its own. Main thread.
class ViewControllerLayoutAnimator {
public:
    virtual ~ViewControllerLayoutAnimator() = default;

    virtual void animate(const ViewControllerLayoutContext& context, std::function<void()> completion) = 0;
};
