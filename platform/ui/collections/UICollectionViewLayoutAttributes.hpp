#pragma once

#include "platform/graphics/CGRect.hpp"
#include "platform/ui/collections/IndexPath.hpp"

#include <ostream>
#include <string>

namespace platform {

enum class UICollectionElementCategory { cell, supplementaryView };

// The supplementary kinds a flow layout places: a view above (or left of) each section's
// items and one below (or right of) them.
inline const std::string UICollectionElementKindSectionHeader = "UICollectionElementKindSectionHeader";
inline const std::string UICollectionElementKindSectionFooter = "UICollectionElementKindSectionFooter";

// Where a layout puts one view of a collection view: a cell, or a supplementary view
// (header, footer) of a kind. Frames are in content coordinates (the collection view's
// bounds space). A plain value.
struct UICollectionViewLayoutAttributes {
    IndexPath indexPath;
    CGRect frame;
    UICollectionElementCategory representedElementCategory = UICollectionElementCategory::cell;
    // The supplementary kind; empty for cells.
    std::string representedElementKind;

    static UICollectionViewLayoutAttributes forCell(const IndexPath& indexPath, const CGRect& frame)
    {
        return { indexPath, frame, UICollectionElementCategory::cell, {} };
    }
    static UICollectionViewLayoutAttributes forSupplementaryView(const std::string& kind, const IndexPath& indexPath,
        const CGRect& frame)
    {
        return { indexPath, frame, UICollectionElementCategory::supplementaryView, kind };
    }

    friend bool operator==(const UICollectionViewLayoutAttributes&, const UICollectionViewLayoutAttributes&) = default;
    friend std::ostream& operator<<(std::ostream& out, const UICollectionViewLayoutAttributes& a)
    {
        out << (a.representedElementKind.empty() ? std::string("cell") : a.representedElementKind) << ' ' << a.indexPath
            << " (" << a.frame.origin.x << ", " << a.frame.origin.y << ", " << a.frame.size.width << ", "
            << a.frame.size.height << ')';
        return out;
    }
};

} // namespace platform
