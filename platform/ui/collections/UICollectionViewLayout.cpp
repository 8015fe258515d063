/*
 * Supplies the layout defaults: no supplementary views, no relayout on a bounds change, and an
 * invalidation passed to the attached collection view, or dropped when there is none.
 */
#include "platform/ui/collections/UICollectionViewLayout.hpp"

#include "platform/ui/collections/UICollectionView.hpp"

namespace platform {

std::optional<UICollectionViewLayoutAttributes> UICollectionViewLayout::layoutAttributesForSupplementaryView(
    const std::string&, const IndexPath&) const
{
    return std::nullopt;
}

bool UICollectionViewLayout::shouldInvalidateLayout(const CGRect&) const { return false; }

void UICollectionViewLayout::invalidateLayout()
{
    if (collectionView_)
        collectionView_->layoutDidInvalidate();
}

} // namespace platform
