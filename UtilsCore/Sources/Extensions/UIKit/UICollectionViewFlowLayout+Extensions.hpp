#pragma once

// Measurements of a flow layout against its collection view (zero without one). Main
// thread.

#include "platform/ui/collections/UICollectionView.hpp"
#include "platform/ui/collections/UICollectionViewFlowLayout.hpp"

#include <source_location>

// The collection view's bounds size less, per dimension, its safe-area insets, its
// content inset and the layout's section inset; zero without a collection view.
platform::CGSize availableSize(const platform::UICollectionViewFlowLayout& layout);
// The same for the given collection view.
platform::CGSize availableSize(const platform::UICollectionViewFlowLayout& layout,
    const platform::UICollectionView& collectionView);
// The collection view's bounds size; zero without one.
platform::CGSize collectionViewSize(const platform::UICollectionViewFlowLayout& layout);
// The content size less the bounds size, per dimension (may be negative).
platform::CGSize scrollableSize(const platform::UICollectionViewFlowLayout& layout);
// The section inset plus the collection view's content inset, side by side (the safe
// area not included).
platform::UIEdgeInsets totalInsets(const platform::UICollectionViewFlowLayout& layout);
bool isVertical(const platform::UICollectionViewFlowLayout& layout);
// How many items of the size fit across a line: (available + spacing) / (item side +
// spacing), truncated toward zero, where the line, the available length and the item
// side run across the scroll direction and the spacing is the inter-item spacing. When
// item side + spacing is zero, or the quotient is not a finite number in the range of int,
// reports a soft assertion ("invalid items per line") and gives 0.
int itemsPerLine(const platform::UICollectionViewFlowLayout& layout, platform::CGSize itemSize,
    std::source_location location = std::source_location::current());
