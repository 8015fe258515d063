#pragma once

#include "platform/ui/animation/CAAnimation.hpp"

#include <memory>

namespace platform {

enum class CATransitionType { fade };

// A transition of a layer's whole look: the layer's content (background, contents,
// drawing, sublayers) cross-fades from how it looked to how it looks now, over the
// duration. On the platform the earlier look is the last frame drawn; our layers keep no
// frames, so the look is taken when the transition is added. Add it before making the
// change (set the image after adding the fade): it then fades from the old look to the
// new one, as on the platform. The look is kept at `snapshotScale` pixels per point.
class CATransition : public CAAnimation {
public:
    static std::shared_ptr<CATransition> create() { return std::make_shared<CATransition>(); }

    CATransitionType type = CATransitionType::fade;
    double snapshotScale = 2;

    void willBeAdded(CALayer& layer, Clock::time_point now) override;

protected:
    void applyProgress(LayerPresentation& presentation, double progress) const override;

private:
    std::optional<CGImage> look_;
    CGRect lookRect_;
};

} // namespace platform
