/*
 * Adds ready-made groups of constraints to the maker it is given, for the view that maker belongs
 * to.
 */
#include "Sources/Common/Extensions/ConstraintMaker+Steps.hpp"

#include "platform/ui/core/UIView.hpp"

using namespace platform;

void pinEdges(ConstraintMaker& make, UIView& view, const UIEdgeInsets& insets)
{
    make.edges().equalTo(view).inset(insets);
}

void constrainSize(ConstraintMaker& make, CGSize size) { make.size().equalTo(size); }

void constrainFit(ConstraintMaker& make, UIView& container, CGFloat multiplier, UIView& item, CGFloat ratio)
{
    // This wish for the full size must stay weaker than the required constraints below. In a 300 ×
    // 300 container with multiplier 1 and ratio 1.5, the width reaches 300 and the height gives
    // way to 200.
    make.size().equalTo(container).multipliedBy(multiplier).priority(UILayoutPriority { 500 });
    make.size().lessThanOrEqualTo(container).multipliedBy(multiplier);
    make.width().equalTo(item.heightAnchor()).multipliedBy(ratio);
    make.center().equalTo(container);
}
