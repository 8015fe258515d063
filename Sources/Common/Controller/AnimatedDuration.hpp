#pragma once

#include "platform/ui/controllers/UIViewControllerTransitioning.hpp"

// The length of a custom transition: the animator's own duration when the context is
// animated, 0 without a context or when it is not.
inline double animatedDuration(const platform::UIViewControllerContextTransitioning* context, double duration)
{
    return context && context->isAnimated() ? duration : 0;
}
