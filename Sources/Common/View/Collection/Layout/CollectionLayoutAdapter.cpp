#include "Sources/Common/View/Collection/Layout/CollectionLayoutAdapter.hpp"

#include "UtilsCore/Sources/Extensions/UIKit/UICollectionViewFlowLayout+Extensions.hpp"
#include "platform/ui/collections/UICollectionViewFlowLayout.hpp"

using namespace platform;

std::shared_ptr<CollectionLayoutAdapter> CollectionLayoutAdapter::create(std::shared_ptr<CollectionLayoutCalculator> calculator)
{
    return std::shared_ptr<CollectionLayoutAdapter>(new CollectionLayoutAdapter(std::move(calculator)));
}

std::shared_ptr<CollectionLayoutAdapter> CollectionLayoutAdapter::create(const CollectionLayoutCalculatorType& calculatorType)
{
    return create(calculatorType.calculator());
}

CollectionLayoutAdapter::CollectionLayoutAdapter(std::shared_ptr<CollectionLayoutCalculator> calculator)
    : calculator_(std::move(calculator))
{
}

void CollectionLayoutAdapter::setCalculator(std::shared_ptr<CollectionLayoutCalculator> calculator)
{
    calculator_ = std::move(calculator);
    invalidateLayoutIfNeeded();
}

void CollectionLayoutAdapter::attach(std::shared_ptr<UICollectionView> collectionView)
{
    if (collectionView == collectionView_)
        return;
    collectionView_ = std::move(collectionView);
    frameObservation_.cancel();
    boundsObservation_.cancel();
    if (!collectionView_)
        return;
    // The view reports frame and bounds changes alike; both only ask for a check, which
    // compares sizes. The bounds are looked at once now as well.
    std::weak_ptr<CollectionLayoutAdapter> weakSelf = weak_from_this();
    auto check = [weakSelf](UIView&) {
        if (auto self = weakSelf.lock())
            self->invalidateLayoutIfNeeded();
    };
    frameObservation_ = collectionView_->observeGeometry(check);
    boundsObservation_ = collectionView_->observeGeometry(check);
    invalidateLayoutIfNeeded();
}

void CollectionLayoutAdapter::invalidateLayoutIfNeeded()
{
    if (!collectionView_ || !calculator_)
        return;
    auto* layout = dynamic_cast<UICollectionViewFlowLayout*>(&collectionView_->collectionViewLayout());
    if (!layout)
        return;
    const CGSize size = collectionView_->bounds().size;
    if (size.width == 0 || size.height == 0)
        return;
    // The calculators read the size less the safe-area, content and section insets. A
    // view laid out while its parent is still being placed may see insets of the moment
    // (the part of it outside the window counts as unsafe); when it is moved into place
    // with its size unchanged, the insets, and so the item size, change all the same.
    const CGSize available = availableSize(*layout, *collectionView_);
    if (size == invalidatedSize_ && available == invalidatedAvailableSize_)
        return;
    invalidatedSize_ = size;
    invalidatedAvailableSize_ = available;
    layout->setItemSize(calculator_->itemSize(*layout));
    layout->invalidateLayout();
    collectionView_->layoutIfNeeded();
}
