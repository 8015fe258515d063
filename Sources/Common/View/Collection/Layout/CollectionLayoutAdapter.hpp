#pragma once

#include "Sources/Common/View/Collection/Layout/CollectionLayoutCalculator.hpp"
#include "Sources/Common/View/Collection/Layout/CollectionLayoutCalculatorType.hpp"
#include "platform/ui/collections/UICollectionView.hpp"

#include <memory>

// Keeps a flow layout's item size in step with its collection view: whenever the
// collection view's bounds take a new, non-empty size, or its frame changes while the
// space left for items (the size less the safe-area, content and section insets) is new,
// the calculator computes the item size, the layout is invalidated and the collection
// view lays out at once. A layout pass that leaves both as they were costs nothing. Owned by the screen that uses it;
// it holds the collection view, which never holds it. Main thread.
class CollectionLayoutAdapter : public std::enable_shared_from_this<CollectionLayoutAdapter> {
public:
    // --- creation
    static std::shared_ptr<CollectionLayoutAdapter> create(std::shared_ptr<CollectionLayoutCalculator> calculator);
    static std::shared_ptr<CollectionLayoutAdapter> create(const CollectionLayoutCalculatorType& calculatorType);

    // --- calculator
    const std::shared_ptr<CollectionLayoutCalculator>& calculator() const { return calculator_; }
    // Stores it and recomputes if the size differs from the last one computed.
    void setCalculator(std::shared_ptr<CollectionLayoutCalculator> calculator);

    // --- collection view
    const std::shared_ptr<platform::UICollectionView>& collectionView() const { return collectionView_; }
    // Observes the collection view's frame and bounds (computing at once when it already
    // has a size). The collection view already attached is left as it is.
    void attach(std::shared_ptr<platform::UICollectionView> collectionView);
    // The bounds size the item size was last computed for; zero at first.
    platform::CGSize invalidatedSize() const { return invalidatedSize_; }

    // --- layout
    // Recomputes when there are a flow layout, a calculator and a non-empty size, and the
    // size or the space left for items is new.
    void invalidateLayoutIfNeeded();

protected:
    explicit CollectionLayoutAdapter(std::shared_ptr<CollectionLayoutCalculator> calculator);

private:
    std::shared_ptr<CollectionLayoutCalculator> calculator_;
    std::shared_ptr<platform::UICollectionView> collectionView_;
    platform::CGSize invalidatedSize_;
    platform::CGSize invalidatedAvailableSize_;
    // Last, so that they end before the collection view is released.
    platform::Cancellable frameObservation_;
    platform::Cancellable boundsObservation_;
};
