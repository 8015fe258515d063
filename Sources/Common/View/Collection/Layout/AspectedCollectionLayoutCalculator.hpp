#pragma once

#include "Sources/Common/View/Collection/Layout/CollectionLayoutCalculator.hpp"

#include <source_location>

// Items of a fixed shape in a number of columns: across the scroll direction the
// available length less the spacings is shared by the columns; along it the item is
// that side divided by (vertical) or times (horizontal) `ratio` (width over height),
// plus `additionalSize` (for a caption). No room gives a 0 × 0 item.
class AspectedCollectionLayoutCalculator : public CollectionLayoutCalculator {
public:
    // A column count below 1 is reported ("invalid columns number") and taken as 1; a
    // ratio that is not above 0 (or not a number) is reported ("invalid ratio") and
    // gives 0 × 0 items, never an infinite or NaN size.
    AspectedCollectionLayoutCalculator(platform::CGFloat ratio, int columns, platform::CGFloat additionalSize,
        std::source_location location = std::source_location::current());

    platform::CGFloat ratio() const { return ratio_; }
    int columns() const { return columns_; }
    platform::CGFloat additionalSize() const { return additionalSize_; }

    platform::CGSize itemSize(const platform::UICollectionViewFlowLayout& layout) const override;

private:
    platform::CGFloat ratio_;
    int columns_;
    platform::CGFloat additionalSize_;
};
