/*
 * Walks a view tree depth first, telling each view of a trait change; copied subview lists let
 * callbacks edit the tree.
 */
#include "platform/ui/core/UITraitCollection.hpp"

#include "platform/ui/core/UIView.hpp"

namespace platform {

void sendTraitCollectionChange(UIView& root, const UITraitCollection& previous)
{
    auto protector = root.sharedFromThis();
    root.traitCollectionDidChange(&previous);
    for (const auto& subview : std::vector<std::shared_ptr<UIView>>(root.subviews()))
        sendTraitCollectionChange(*subview, previous);
}

} // namespace platform
