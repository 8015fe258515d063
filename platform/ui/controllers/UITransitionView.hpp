#pragma once

#include "platform/ui/core/UIView.hpp"

namespace platform {

// The view that holds controllers' views during and between transitions: a presentation's
// container and a navigation controller's view. Whenever its size changes, it gives every
// subview its bounds, so the controllers' views keep filling it. Made by the kit itself.
class UITransitionView : public UIView {
public:
    static std::shared_ptr<UITransitionView> create(const CGRect& frame);

    void layoutSubviews() override;

private:
    CGSize laidOutSize_ { -1, -1 };
};

} // namespace platform
