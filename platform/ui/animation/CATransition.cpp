/*
 * Takes a picture of the layer before the transition is stored, then passes that same picture with
 * the current progress into the presentation on each frame.
 */
#include "platform/ui/animation/CATransition.hpp"

#include "platform/ui/core/CALayer.hpp"

namespace platform {

void CATransition::willBeAdded(CALayer& layer, Clock::time_point now)
{
    // Uses the same `now` as the image, so rectangle and picture belong to one moment.
    lookRect_ = layer.presentation(now).bounds;
    look_ = layer.renderContentImage(snapshotScale, now);
}

void CATransition::applyProgress(LayerPresentation& presentation, double progress) const
{
    if (!look_)
        return;
    presentation.transitionImage = look_;
    presentation.transitionRect = lookRect_;
    presentation.transitionProgress = progress;
}

} // namespace platform
