/*
 * Resizes subviews only when the size has changed, so one added at an unchanged size keeps its own
 * frame here.
 */
#include "platform/ui/controllers/UITransitionView.hpp"

#include <vector>

namespace platform {

std::shared_ptr<UITransitionView> UITransitionView::create(const CGRect& frame)
{
    return make<UITransitionView>(frame);
}

void UITransitionView::layoutSubviews()
{
    const CGRect area = bounds();
    if (area.size == laidOutSize_)
        return;
    laidOutSize_ = area.size;
    // Loops over a copy, as subviews may change meanwhile.
    for (const auto& subview : std::vector<std::shared_ptr<UIView>>(subviews()))
        subview->setFrame(area);
}

} // namespace platform
