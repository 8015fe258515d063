#pragma once

#include "platform/graphics/UIEdgeInsets.hpp"
#include "platform/ui/collections/UICollectionViewLayout.hpp"

namespace platform {

enum class UICollectionViewScrollDirection { vertical, horizontal };

// Lays items out in lines across the scroll direction, as text flows: a vertical layout
// fills rows from left to right and stacks them downwards; a horizontal one fills columns
// from top to bottom and stacks them to the right. Each section is its header, the
// section inset around its lines, and its footer.
//
// A line takes as many items as fit across the content width (the bounds less the
// adjusted content inset and the section inset) with at least the inter-item spacing
// between them. A line of several items is justified (its first item at the start, its
// last at the end, the rest spread evenly); a line of one item holds it in the middle.
// Items are centred across their line's depth; lines are the line spacing apart. Headers
// and footers span the content width and are as deep as their reference size (none when
// that is zero). Item sizes come from the delegate's sizeForItemAt when it gives one,
// else from itemSize. A negative or non-finite size, and a non-finite spacing, count as
// zero and are reported as problems (platform::reportProblem): a configured one when it
// is set, the delegate's once per layout pass.
class UICollectionViewFlowLayout : public UICollectionViewLayout {
public:
    // ---- creation ----
    static std::shared_ptr<UICollectionViewFlowLayout> create()
    {
        return std::shared_ptr<UICollectionViewFlowLayout>(new UICollectionViewFlowLayout());
    }

    // ---- configuration (each change invalidates the layout) ----
    CGSize itemSize() const { return itemSize_; }
    void setItemSize(CGSize size);
    CGFloat minimumLineSpacing() const { return minimumLineSpacing_; }
    void setMinimumLineSpacing(CGFloat spacing);
    CGFloat minimumInteritemSpacing() const { return minimumInteritemSpacing_; }
    void setMinimumInteritemSpacing(CGFloat spacing);
    UIEdgeInsets sectionInset() const { return sectionInset_; }
    void setSectionInset(const UIEdgeInsets& inset);
    UICollectionViewScrollDirection scrollDirection() const { return scrollDirection_; }
    void setScrollDirection(UICollectionViewScrollDirection direction);
    // Only the depth along the scroll direction counts (height when vertical).
    CGSize headerReferenceSize() const { return headerReferenceSize_; }
    void setHeaderReferenceSize(CGSize size);
    CGSize footerReferenceSize() const { return footerReferenceSize_; }
    void setFooterReferenceSize(CGSize size);

    // ---- computing ----
    void prepare() override;
    CGSize collectionViewContentSize() const override { return contentSize_; }
    std::vector<UICollectionViewLayoutAttributes> layoutAttributesForElements(const CGRect& rect) const override;
    std::optional<UICollectionViewLayoutAttributes> layoutAttributesForItem(const IndexPath& indexPath) const override;
    std::optional<UICollectionViewLayoutAttributes> layoutAttributesForSupplementaryView(const std::string& kind,
        const IndexPath& indexPath) const override;
    // A new size needs a new layout; a scroll does not.
    bool shouldInvalidateLayout(const CGRect& newBounds) const override;

protected:
    UICollectionViewFlowLayout() = default;

private:
    struct Section {
        std::optional<UICollectionViewLayoutAttributes> header;
        std::vector<UICollectionViewLayoutAttributes> items;
        std::optional<UICollectionViewLayoutAttributes> footer;
    };

    template <class T>
    void set(T& field, const T& value);
    // The same for a length or spacing the layout may count as zero; that is reported.
    template <class T>
    void set(T& field, const T& value, const char* what);

    CGSize itemSize_ { 50, 50 };
    CGFloat minimumLineSpacing_ = 10;
    CGFloat minimumInteritemSpacing_ = 10;
    UIEdgeInsets sectionInset_;
    UICollectionViewScrollDirection scrollDirection_ = UICollectionViewScrollDirection::vertical;
    CGSize headerReferenceSize_;
    CGSize footerReferenceSize_;

    std::vector<Section> sections_;
    CGSize contentSize_;
    CGSize preparedSize_;
};

} // namespace platform
