#pragma once

#include "platform/ui/collections/IndexPath.hpp"
#include "platform/ui/collections/UIScrollViewDelegate.hpp"

namespace platform {

class UICollectionView;

// What a collection view tells the object that handles its items (held weakly), on top
// of what it tells as a scroll view. Every hook is optional. Main thread.
class UICollectionViewDelegate : public UIScrollViewDelegate {
public:
    // Whether a touch on the item highlights it (and may then select it).
    virtual bool shouldHighlightItemAt(UICollectionView&, const IndexPath&) { return true; }
    // Whether a tap on the item selects it.
    virtual bool shouldSelectItemAt(UICollectionView&, const IndexPath&) { return true; }
    // After a tap has selected the item (the cell shows it selected already).
    virtual void didSelectItemAt(UICollectionView&, const IndexPath&) { }
    // After the item was deselected: by deselectItem, or by a tap that selected another.
    virtual void didDeselectItemAt(UICollectionView&, const IndexPath&) { }
};

} // namespace platform
