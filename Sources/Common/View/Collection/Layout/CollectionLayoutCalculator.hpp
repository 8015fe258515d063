#pragma once

#include "platform/ui/collections/UICollectionViewFlowLayout.hpp"

// Computes the item size of a flow layout from the space its collection view offers.
// Calculators are small values; the layout adapter holds one. Main thread.
class CollectionLayoutCalculator {
public:
    virtual ~CollectionLayoutCalculator() = default;
    virtual platform::CGSize itemSize(const platform::UICollectionViewFlowLayout& layout) const = 0;
};
