#include "Sources/Common/View/Collection/Layout/CollectionLayoutCalculatorType.hpp"

#include "Sources/Common/View/Collection/Layout/AspectedCollectionLayoutCalculator.hpp"
#include "Sources/Common/View/Collection/Layout/BlockCollectionLayoutCalculator.hpp"
#include "Sources/Common/View/Collection/Layout/StaticCollectionLayoutCalculator.hpp"
#include "UtilsCore/Sources/Extensions/UIKit/UICollectionViewFlowLayout+Extensions.hpp"

using namespace platform;

std::shared_ptr<CollectionLayoutCalculator> CollectionLayoutCalculatorType::calculator() const
{
    if (const auto* aspected = std::get_if<Aspected>(&value))
        return std::make_shared<AspectedCollectionLayoutCalculator>(aspected->ratio, aspected->columns, aspected->additionalSize);
    if (const auto* fixed = std::get_if<Static>(&value))
        return std::make_shared<StaticCollectionLayoutCalculator>(fixed->width, fixed->height);
    return std::make_shared<BlockCollectionLayoutCalculator>(
        [](const UICollectionViewFlowLayout& layout) { return availableSize(layout); });
}
