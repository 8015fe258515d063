#pragma once

// Registering and dequeuing collection-view cells and supplementary views by class,
// under the class's reuse identifier, and reloading with an immediate layout. Main thread.

#include "UtilsCore/Sources/Extensions/UIKit/Reusable.hpp"
#include "platform/ui/collections/UICollectionView.hpp"

#include <functional>
#include <memory>

// Registers the cell class under its reuse identifier.
template <Reusable Cell>
    requires std::derived_from<Cell, platform::UICollectionViewCell>
void registerClass(platform::UICollectionView& collectionView)
{
    collectionView.registerCellClass<Cell>(reuseIdentifier<Cell>());
}

// Registers the view class for supplementary views of the kind under its reuse identifier.
template <Reusable View>
void registerClass(platform::UICollectionView& collectionView, const std::string& kind)
{
    collectionView.registerSupplementaryViewClass<View>(kind, reuseIdentifier<View>());
}

template <Reusable View>
void registerHeader(platform::UICollectionView& collectionView)
{
    registerClass<View>(collectionView, platform::UICollectionElementKindSectionHeader);
}

template <Reusable View>
void registerFooter(platform::UICollectionView& collectionView)
{
    registerClass<View>(collectionView, platform::UICollectionElementKindSectionFooter);
}

// Dequeues a cell under Cell's reuse identifier; when it is a Cell, configures it with
// the index path. The cell is returned in both cases (unconfigured when of another class).
template <Reusable Cell>
    requires std::derived_from<Cell, platform::UICollectionViewCell>
std::shared_ptr<platform::UICollectionViewCell> dequeue(platform::UICollectionView& collectionView,
    const platform::IndexPath& indexPath, const std::function<void(Cell&, const platform::IndexPath&)>& configure)
{
    auto cell = collectionView.dequeueReusableCell(reuseIdentifier<Cell>(), indexPath);
    if (auto typed = std::dynamic_pointer_cast<Cell>(cell); typed && configure)
        configure(*typed, indexPath);
    return cell;
}

// Reloads the data and lays the collection view out at once.
inline void reloadDataImmediately(platform::UICollectionView& collectionView)
{
    collectionView.reloadData();
    collectionView.layoutIfNeeded();
}
