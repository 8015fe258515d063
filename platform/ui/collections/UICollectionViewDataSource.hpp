#pragma once

#include "platform/ui/collections/IndexPath.hpp"

#include <memory>
#include <string>

namespace platform {

class UICollectionView;
class UICollectionViewCell;
class UICollectionReusableView;

// What a collection view shows: how many sections and items, and the view of each (held
// weakly by the collection view). The counts are read on a reload and kept until the
// next one, so the cell hooks are only asked about index paths below them. Main thread.
class UICollectionViewDataSource {
public:
    virtual ~UICollectionViewDataSource() = default;

    virtual int numberOfSections(UICollectionView&) { return 1; }
    virtual int numberOfItemsInSection(UICollectionView& collectionView, int section) = 0;
    // A cell from the collection view's dequeueReusableCell, configured for the item.
    virtual std::shared_ptr<UICollectionViewCell> cellForItemAt(UICollectionView& collectionView,
        const IndexPath& indexPath) = 0;
    // A header or footer (from dequeueReusableSupplementaryView) for a section whose
    // layout places one.
    virtual std::shared_ptr<UICollectionReusableView> viewForSupplementaryElementOfKind(UICollectionView&,
        const std::string& /*kind*/, const IndexPath&)
    {
        return nullptr;
    }
};

} // namespace platform
