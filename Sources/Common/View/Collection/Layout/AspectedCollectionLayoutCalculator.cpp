#include "Sources/Common/View/Collection/Layout/AspectedCollectionLayoutCalculator.hpp"

#include "UtilsCore/Sources/Extensions/UIKit/UICollectionViewFlowLayout+Extensions.hpp"
#include "UtilsCore/Sources/SoftAssertion.hpp"

#include <algorithm>

using namespace platform;

namespace {

bool isUsableRatio(CGFloat ratio) { return ratio > 0 && std::isfinite(ratio); }

} // namespace

AspectedCollectionLayoutCalculator::AspectedCollectionLayoutCalculator(CGFloat ratio, int columns, CGFloat additionalSize,
    std::source_location location)
    : ratio_(ratio)
    , columns_(std::max(columns, 1))
    , additionalSize_(additionalSize)
{
    softAssert(columns >= 1, "invalid columns number", "columns must be > 0", location);
    softAssert(isUsableRatio(ratio), "invalid ratio", "ratio must be > 0", location);
}

CGSize AspectedCollectionLayoutCalculator::itemSize(const UICollectionViewFlowLayout& layout) const
{
    if (!isUsableRatio(ratio_))
        return { 0, 0 };
    const CGFloat spacing = layout.minimumInteritemSpacing();
    const bool vertical = layout.scrollDirection() == UICollectionViewScrollDirection::vertical;
    const CGSize available = availableSize(layout);
    const CGFloat across = vertical ? available.width : available.height;
    const CGFloat free = across - spacing * (columns_ - 1);
    if (!(free > 0))
        return { 0, 0 };
    const CGFloat side = free / columns_;
    if (vertical)
        return { side, side / ratio_ + additionalSize_ };
    return { side * ratio_ + additionalSize_, side };
}
