/*
 * Gives out owner-sharing pointers to a guide and computes its rectangle in the owning view's
 * space.
 */
#include "platform/ui/constraints/UILayoutGuide.hpp"

#include "platform/ui/core/UIView.hpp"

namespace platform {

std::shared_ptr<LayoutItem> UILayoutGuide::sharedLayoutItem()
{
    // Shares ownership with the owning view, which keeps the guide.
    return std::shared_ptr<LayoutItem>(owner_->sharedFromThis(), static_cast<LayoutItem*>(this));
}

CGRect UILayoutGuide::layoutFrame() const
{
    if (kind_ == Kind::safeArea)
        return owner_->bounds().inset(owner_->safeAreaInsets());
    // Both positions are in window space, so the owner's is subtracted and its bounds origin added
    // back: guide left 120, owner left 100 and bounds origin 30 give x = 50.
    const auto& mine = layoutVariables();
    const auto& owner = owner_->layoutVariables();
    return CGRect::fromXYWH(mine.left.value() - owner.left.value() + owner_->bounds().minX(),
        mine.top.value() - owner.top.value() + owner_->bounds().minY(), mine.width.value(), mine.height.value());
}

} // namespace platform
