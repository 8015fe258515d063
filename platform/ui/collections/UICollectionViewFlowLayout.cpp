/*
 * Computes the frames of a flow of items in one pass, prepare(), and answers the lookups from what
 * that pass stored. The setters keep the caller's value as given and invalidate the layout;
 * unusable sizes and spacings become zero only when prepare() reads them. That pass takes the
 * bounds, insets, counts and delegate sizes, and walks the sections with one running position
 * along the scroll direction, breaking the items of each into lines. The lookups read nothing but
 * the stored sections, so they describe the state that the last prepare() saw.
 */
#include "platform/ui/collections/UICollectionViewFlowLayout.hpp"

#include "platform/foundation/ProblemReport.hpp"
#include "platform/ui/collections/UICollectionView.hpp"
#include "platform/ui/collections/UICollectionViewDelegateFlowLayout.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Rounding slack when items are meant to fill a line exactly (three thirds of a width).
constexpr CGFloat fitTolerance = 1e-6;

// NaN and both infinities give 0, and so does a negative length such as -5.
CGFloat sanitizedLength(CGFloat length) { return std::isfinite(length) ? std::max(length, 0.0) : 0; }
// Unlike a length, a negative spacing is kept: it lets neighbouring items or lines overlap.
CGFloat sanitizedSpacing(CGFloat spacing) { return std::isfinite(spacing) ? spacing : 0; }

bool isUsableSize(CGSize size)
{
    // NaN fails here too: it is replaced by 0, and 0 does not equal NaN.
    return sanitizedLength(size.width) == size.width && sanitizedLength(size.height) == size.height;
}

// A caller's length that the layout will count as zero is reported when it is given; the
// layout itself goes on with zero.
void reportIfUnusable(CGSize size, const char* what)
{
    if (!isUsableSize(size))
        reportProblem(std::string("UICollectionViewFlowLayout: a negative or non-finite ") + what, "it counts as zero");
}

void reportIfUnusable(CGFloat spacing, const char* what)
{
    if (sanitizedSpacing(spacing) != spacing)
        reportProblem(std::string("UICollectionViewFlowLayout: a non-finite ") + what, "it counts as zero");
}

// Strict overlap, so that views that only touch the visible rectangle are not made; a
// view of zero size counts when it lies inside.
bool overlaps(const CGRect& a, const CGRect& b)
{
    // The strict comparisons turn down an empty view that sits exactly on an edge of b, so
    // contains() decides for it.
    return (a.maxX() > b.minX() && a.minX() < b.maxX() && a.maxY() > b.minY() && a.minY() < b.maxY())
        || (a.isEmpty() && b.contains(a.origin));
}

// The two axes of a flow: `main` runs along the scroll direction, `cross` across it.
struct Axes {
    bool vertical;

    CGFloat cross(CGSize s) const { return vertical ? s.width : s.height; }
    CGFloat main(CGSize s) const { return vertical ? s.height : s.width; }
    CGRect rect(CGFloat crossPosition, CGFloat mainPosition, CGFloat crossLength, CGFloat mainLength) const
    {
        // For example, rect(10, 40, 90, 60) is x 10, y 40, 90 wide and 60 high when vertical, but
        // x 40, y 10, 60 wide and 90 high when horizontal.
        return vertical ? CGRect::fromXYWH(crossPosition, mainPosition, crossLength, mainLength)
                        : CGRect::fromXYWH(mainPosition, crossPosition, mainLength, crossLength);
    }
    CGSize size(CGFloat crossLength, CGFloat mainLength) const
    {
        return vertical ? CGSize { crossLength, mainLength } : CGSize { mainLength, crossLength };
    }
};

} // namespace

template <class T>
void UICollectionViewFlowLayout::set(T& field, const T& value)
{
    // Setting the same value again costs no new layout pass. A NaN spacing never equals itself, so
    // it invalidates each time.
    if (field == value)
        return;
    field = value;
    invalidateLayout();
}

template <class T>
void UICollectionViewFlowLayout::set(T& field, const T& value, const char* what)
{
    // Runs before the equality check, so an unusable value is reported each time it is set, even
    // when it is already stored.
    reportIfUnusable(value, what);
    set(field, value);
}

void UICollectionViewFlowLayout::setItemSize(CGSize size) { set(itemSize_, size, "item size"); }
void UICollectionViewFlowLayout::setMinimumLineSpacing(CGFloat spacing) { set(minimumLineSpacing_, spacing, "line spacing"); }
void UICollectionViewFlowLayout::setMinimumInteritemSpacing(CGFloat spacing)
{
    set(minimumInteritemSpacing_, spacing, "inter-item spacing");
}
void UICollectionViewFlowLayout::setSectionInset(const UIEdgeInsets& inset) { set(sectionInset_, inset); }
void UICollectionViewFlowLayout::setScrollDirection(UICollectionViewScrollDirection direction) { set(scrollDirection_, direction); }
void UICollectionViewFlowLayout::setHeaderReferenceSize(CGSize size) { set(headerReferenceSize_, size, "header reference size"); }
void UICollectionViewFlowLayout::setFooterReferenceSize(CGSize size) { set(footerReferenceSize_, size, "footer reference size"); }

void UICollectionViewFlowLayout::prepare()
{
    // Cleared before the early return, so a layout without a collection view has no sections and a
    // zero content size.
    sections_.clear();
    contentSize_ = {};
    UICollectionView* collectionView = this->collectionView();
    if (!collectionView)
        return;
    const Axes axes { scrollDirection_ == UICollectionViewScrollDirection::vertical };
    const CGSize size = collectionView->bounds().size;
    // Kept for shouldInvalidateLayout(), which compares later bounds with it.
    preparedSize_ = size;
    const UIEdgeInsets adjusted = collectionView->adjustedContentInset();
    const CGFloat contentCross = sanitizedLength(
        axes.vertical ? size.width - adjusted.left - adjusted.right : size.height - adjusted.top - adjusted.bottom);
    const UIEdgeInsets inset = sectionInset_;
    const CGFloat crossStart = axes.vertical ? inset.left : inset.top;
    const CGFloat crossEnd = axes.vertical ? inset.right : inset.bottom;
    const CGFloat mainStart = axes.vertical ? inset.top : inset.left;
    const CGFloat mainEnd = axes.vertical ? inset.bottom : inset.right;
    // The length that a line may fill: a content width of 320 with section insets of 10 on both
    // sides leaves 300. Insets larger than the content give 0, not a negative length.
    const CGFloat lineCross = sanitizedLength(contentCross - crossStart - crossEnd);
    const CGFloat interitem = sanitizedSpacing(minimumInteritemSpacing_);
    const CGFloat lineSpacing = sanitizedSpacing(minimumLineSpacing_);
    // Null when the delegate is not a flow layout delegate; itemSize_ then serves every item. The
    // shared pointer also keeps the weakly held delegate alive during the pass.
    const auto flowDelegate = std::dynamic_pointer_cast<UICollectionViewDelegateFlowLayout>(collectionView->delegate());

    CGFloat position = 0;
    std::vector<CGSize> sizes;
    bool delegateGaveUnusableSize = false;
    const int sectionCount = collectionView->numberOfSections();
    for (int s = 0; s < sectionCount; ++s) {
        Section section;
        const CGFloat headerDepth = sanitizedLength(axes.main(headerReferenceSize_));
        // Headers and footers start at cross position 0 and span contentCross, so the section
        // inset does not narrow them.
        if (headerDepth > 0) {
            section.header = UICollectionViewLayoutAttributes::forSupplementaryView(UICollectionElementKindSectionHeader,
                IndexPath::forItem(0, s), axes.rect(0, position, contentCross, headerDepth));
            position += headerDepth;
        }
        position += mainStart;

        const int count = collectionView->numberOfItems(s);
        sizes.clear();
        // All sizes of the section are gathered first, because breaking lines looks ahead at the
        // next item. An empty section skips both loops but still takes up its header, insets and
        // footer.
        for (int i = 0; i < count; ++i) {
            CGSize item = itemSize_;
            if (flowDelegate) {
                if (auto asked = flowDelegate->sizeForItemAt(*collectionView, *this, IndexPath::forItem(i, s))) {
                    item = *asked;
                    delegateGaveUnusableSize = delegateGaveUnusableSize || !isUsableSize(item);
                }
            }
            sizes.push_back({ sanitizedLength(item.width), sanitizedLength(item.height) });
        }
        section.items.reserve(sizes.size());
        for (int first = 0; first < count;) {
            // The items that fit on this line.
            int end = first + 1;
            CGFloat used = axes.cross(sizes[first]);
            CGFloat depth = axes.main(sizes[first]);
            // With a line of 300, items of 90 and a spacing of 10, the used length goes 90, 190,
            // 290; a fourth item would need 390, so the line ends at three.
            while (end < count && used + interitem + axes.cross(sizes[end]) <= lineCross + fitTolerance) {
                used += interitem + axes.cross(sizes[end]);
                depth = std::max(depth, axes.main(sizes[end]));
                ++end;
            }
            if (first > 0)
                position += lineSpacing;
            const int n = end - first;
            CGFloat sum = 0;
            for (int i = first; i < end; ++i)
                sum += axes.cross(sizes[i]);
            CGFloat cross = crossStart;
            CGFloat gap = 0;
            // A lone item is centred, or starts at the inset when it is too wide. Otherwise the
            // leftover is shared between the gaps: three items of 90 in 300 leave 30, so each gap
            // is 15. Handling n == 1 apart also avoids dividing by zero.
            if (n == 1)
                cross += std::max(0.0, (lineCross - sum) / 2);
            else
                gap = (lineCross - sum) / (n - 1);
            for (int i = first; i < end; ++i) {
                const CGSize item = sizes[i];
                section.items.push_back(UICollectionViewLayoutAttributes::forCell(IndexPath::forItem(i, s),
                    axes.rect(cross, position + (depth - axes.main(item)) / 2, axes.cross(item), axes.main(item))));
                cross += axes.cross(item) + gap;
            }
            position += depth;
            first = end;
        }

        position += mainEnd;
        const CGFloat footerDepth = sanitizedLength(axes.main(footerReferenceSize_));
        if (footerDepth > 0) {
            section.footer = UICollectionViewLayoutAttributes::forSupplementaryView(UICollectionElementKindSectionFooter,
                IndexPath::forItem(0, s), axes.rect(0, position, contentCross, footerDepth));
            position += footerDepth;
        }
        sections_.push_back(std::move(section));
    }
    // Negative insets or spacings can pull the position below zero; the content size then stops at
    // 0.
    contentSize_ = axes.size(contentCross, sanitizedLength(position));
    // Once for the whole pass, however many items the delegate sized so.
    if (delegateGaveUnusableSize)
        reportProblem("UICollectionViewFlowLayout: a negative or non-finite item size from the delegate", "it counts as zero");
}

std::vector<UICollectionViewLayoutAttributes> UICollectionViewFlowLayout::layoutAttributesForElements(const CGRect& rect) const
{
    std::vector<UICollectionViewLayoutAttributes> result;
    if (rect.isNull())
        return result;
    for (const auto& section : sections_) {
        if (section.header && overlaps(section.header->frame, rect))
            result.push_back(*section.header);
        // Tests each stored item, so the cost grows with the number of items, not with the size of
        // the rectangle.
        for (const auto& item : section.items) {
            if (overlaps(item.frame, rect))
                result.push_back(item);
        }
        if (section.footer && overlaps(section.footer->frame, rect))
            result.push_back(*section.footer);
    }
    return result;
}

std::optional<UICollectionViewLayoutAttributes> UICollectionViewFlowLayout::layoutAttributesForItem(
    const IndexPath& indexPath) const
{
    // The range checks come before the casts, since a negative index would turn into a huge
    // unsigned one.
    if (indexPath.section < 0 || indexPath.section >= static_cast<int>(sections_.size()))
        return std::nullopt;
    const auto& items = sections_[static_cast<std::size_t>(indexPath.section)].items;
    if (indexPath.item < 0 || indexPath.item >= static_cast<int>(items.size()))
        return std::nullopt;
    return items[static_cast<std::size_t>(indexPath.item)];
}

std::optional<UICollectionViewLayoutAttributes> UICollectionViewFlowLayout::layoutAttributesForSupplementaryView(
    const std::string& kind, const IndexPath& indexPath) const
{
    // prepare() files a section's header and footer under item 0, so no other item index has one.
    // A section without the asked view yields an empty optional.
    if (indexPath.section < 0 || indexPath.section >= static_cast<int>(sections_.size()) || indexPath.item != 0)
        return std::nullopt;
    const Section& section = sections_[static_cast<std::size_t>(indexPath.section)];
    if (kind == UICollectionElementKindSectionHeader)
        return section.header;
    if (kind == UICollectionElementKindSectionFooter)
        return section.footer;
    return std::nullopt;
}

bool UICollectionViewFlowLayout::shouldInvalidateLayout(const CGRect& newBounds) const
{
    // The origin is ignored, so scrolling, which only moves the bounds, keeps the prepared frames.
    return newBounds.size != preparedSize_;
}

} // namespace platform
