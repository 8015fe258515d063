#pragma once

#include "platform/graphics/CGFloat.hpp"

namespace platform {

class UIView;

enum class UIUserInterfaceStyle { unspecified, light, dark };

// The environment a view is shown in: the interface style and the screen's scale. The
// window backend announces a change (a move to a screen of another scale, a switch of the
// desktop's colour scheme) with sendTraitCollectionChange. A plain value.
struct UITraitCollection {
    UIUserInterfaceStyle userInterfaceStyle = UIUserInterfaceStyle::light;
    CGFloat displayScale = 1;

    friend constexpr bool operator==(const UITraitCollection&, const UITraitCollection&) = default;
};

// Calls traitCollectionDidChange(previous) on the view and on every view below it,
// parents before children. Main thread only.
void sendTraitCollectionChange(UIView& root, const UITraitCollection& previous);

} // namespace platform
