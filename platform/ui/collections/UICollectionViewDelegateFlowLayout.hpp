#pragma once

#include "platform/graphics/CGSize.hpp"
#include "platform/ui/collections/UICollectionViewDelegate.hpp"

#include <optional>

namespace platform {

class UICollectionViewLayout;

// A collection view delegate that sizes the items of a flow layout one by one.
class UICollectionViewDelegateFlowLayout : public UICollectionViewDelegate {
public:
    // The item's size; none keeps the layout's itemSize.
    virtual std::optional<CGSize> sizeForItemAt(UICollectionView&, UICollectionViewLayout&, const IndexPath&)
    {
        return std::nullopt;
    }
};

} // namespace platform
