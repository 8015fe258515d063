#include "UtilsCore/Sources/Extensions/UIKit/UICollectionViewFlowLayout+Extensions.hpp"

#include "UtilsCore/Sources/SoftAssertion.hpp"

#include <cmath>
#include <limits>

using namespace platform;

CGSize availableSize(const UICollectionViewFlowLayout& layout)
{
    const UICollectionView* collectionView = layout.collectionView();
    return collectionView ? availableSize(layout, *collectionView) : CGSize {};
}

CGSize availableSize(const UICollectionViewFlowLayout& layout, const UICollectionView& collectionView)
{
    const CGSize size = collectionView.bounds().size;
    const UIEdgeInsets safe = collectionView.safeAreaInsets();
    const UIEdgeInsets content = collectionView.contentInset();
    const UIEdgeInsets section = layout.sectionInset();
    return { size.width - (safe.left + safe.right) - (content.left + content.right) - (section.left + section.right),
        size.height - (safe.top + safe.bottom) - (content.top + content.bottom) - (section.top + section.bottom) };
}

CGSize collectionViewSize(const UICollectionViewFlowLayout& layout)
{
    const UICollectionView* collectionView = layout.collectionView();
    return collectionView ? collectionView->bounds().size : CGSize {};
}

CGSize scrollableSize(const UICollectionViewFlowLayout& layout)
{
    const CGSize content = layout.collectionViewContentSize();
    const CGSize bounds = collectionViewSize(layout);
    return { content.width - bounds.width, content.height - bounds.height };
}

UIEdgeInsets totalInsets(const UICollectionViewFlowLayout& layout)
{
    const UICollectionView* collectionView = layout.collectionView();
    const UIEdgeInsets content = collectionView ? collectionView->contentInset() : UIEdgeInsets {};
    const UIEdgeInsets section = layout.sectionInset();
    return { section.top + content.top, section.left + content.left, section.bottom + content.bottom,
        section.right + content.right };
}

bool isVertical(const UICollectionViewFlowLayout& layout)
{
    return layout.scrollDirection() == UICollectionViewScrollDirection::vertical;
}

int itemsPerLine(const UICollectionViewFlowLayout& layout, CGSize itemSize, std::source_location location)
{
    const bool vertical = isVertical(layout);
    const CGSize available = availableSize(layout);
    const CGFloat length = vertical ? available.width : available.height;
    const CGFloat side = vertical ? itemSize.width : itemSize.height;
    const CGFloat spacing = layout.minimumInteritemSpacing();
    const CGFloat step = side + spacing;
    if (step == 0) {
        softAssertionFailure("invalid items per line", "item side plus spacing is zero", location);
        return 0;
    }
    const double count = std::trunc((length + spacing) / step);
    if (!std::isfinite(count) || count < std::numeric_limits<int>::min() || count > std::numeric_limits<int>::max()) {
        softAssertionFailure("invalid items per line", "the count is not a finite integer", location);
        return 0;
    }
    return static_cast<int>(count);
}
