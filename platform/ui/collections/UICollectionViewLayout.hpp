#pragma once

#include "platform/ui/collections/UICollectionViewLayoutAttributes.hpp"

#include <memory>
#include <optional>
#include <vector>

namespace platform {

class UICollectionView;

// Decides where a collection view shows its cells and supplementary views. The
// collection view owns its layout and asks it to prepare() whenever the layout was
// invalidated (by the layout, by a bounds change it cares about, or by a reload), then
// reads the content size and the attributes of what lies in the visible rectangle.
// Subclasses compute everything in prepare() and answer the queries from that. Main
// thread only.
class UICollectionViewLayout {
public:
    virtual ~UICollectionViewLayout() = default;
    UICollectionViewLayout(const UICollectionViewLayout&) = delete;
    UICollectionViewLayout& operator=(const UICollectionViewLayout&) = delete;

    // The collection view that shows this layout; none until one does.
    UICollectionView* collectionView() const { return collectionView_; }

    // ---- computing ----
    // Recomputes the layout from the collection view's size, insets and data.
    virtual void prepare() { }
    // The size of all the content, which the collection view scrolls through.
    virtual CGSize collectionViewContentSize() const = 0;
    // Everything whose frame overlaps the rectangle (content coordinates), cells in item
    // order, each section's header first and footer last.
    virtual std::vector<UICollectionViewLayoutAttributes> layoutAttributesForElements(const CGRect& rect) const = 0;
    virtual std::optional<UICollectionViewLayoutAttributes> layoutAttributesForItem(const IndexPath& indexPath) const = 0;
    virtual std::optional<UICollectionViewLayoutAttributes> layoutAttributesForSupplementaryView(
        const std::string& kind, const IndexPath& indexPath) const;
    // Whether a change of the collection view's bounds to `newBounds` needs a new layout
    // (a scroll does not; the default says no).
    virtual bool shouldInvalidateLayout(const CGRect& newBounds) const;

    // ---- invalidation ----
    // Marks the layout for recomputing on the collection view's next layout pass. Asking
    // again while the collection view lays itself out is handled within that pass (a few
    // rounds at most), so a layout or delegate that invalidates on every pass cannot keep
    // the main loop busy.
    void invalidateLayout();

protected:
    UICollectionViewLayout() = default;

private:
    friend class UICollectionView;
    UICollectionView* collectionView_ = nullptr;
};

} // namespace platform
