#pragma once

// Constraint steps that the screens use inside a constraint closure:
//
//   makeConstraints(*image, [&](ConstraintMaker& make) {
//       constrainFit(make, *container, 1.0, *image, 1.5);
//   });

#include "platform/graphics/UIEdgeInsets.hpp"
#include "platform/ui/constraints/ConstraintMaker.hpp"

// The constrained view's edges equal the view's, inset by the insets.
void pinEdges(platform::ConstraintMaker& make, platform::UIView& view, const platform::UIEdgeInsets& insets = { });

// The constrained view's size equals the size.
void constrainSize(platform::ConstraintMaker& make, platform::CGSize size);

// Four constraints, in this order: the size equals the container's times `multiplier`
// at medium priority (500); the size is at most that, required; the width equals the
// item's height times `ratio`, required; the centre is the container's. With the view
// itself as the item and its image's width over height as the ratio, the view is the
// largest rectangle of that shape inside the scaled container, centred.
void constrainFit(platform::ConstraintMaker& make, platform::UIView& container, platform::CGFloat multiplier,
    platform::UIView& item, platform::CGFloat ratio);
