#include "Sources/Common/View/Collection/Layout/StaticCollectionLayoutCalculator.hpp"

#include "UtilsCore/Sources/Extensions/UIKit/UICollectionViewFlowLayout+Extensions.hpp"

using namespace platform;

CGSize StaticCollectionLayoutCalculator::itemSize(const UICollectionViewFlowLayout& layout) const
{
    const CGSize available = availableSize(layout);
    return { width.value_or(available.width), height.value_or(available.height) };
}
