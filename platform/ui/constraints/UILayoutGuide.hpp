#pragma once

#include "platform/graphics/CGRect.hpp"
#include "platform/ui/constraints/NSLayoutConstraint.hpp"

namespace platform {

// A rectangle that takes part in layout without being a view. A view owns its guides.
// The safe-area guide follows its view's bounds less the safe-area insets; a free guide
// is placed by the constraints that mention it.
class UILayoutGuide final : public LayoutItem {
public:
    enum class Kind { free, safeArea };

    UILayoutGuide(UIView& owner, Kind kind)
        : owner_(&owner)
        , kind_(kind)
    {
    }

    Kind kind() const { return kind_; }
    UIView* owningView() const { return owner_; }
    // The guide's rectangle in its owning view's space, as last solved.
    CGRect layoutFrame() const;

    UIView* layoutOwningView() override { return owner_; }
    std::shared_ptr<LayoutItem> sharedLayoutItem() override;

private:
    UIView* owner_;
    Kind kind_;
};

} // namespace platform
