#pragma once

#include "Sources/Common/View/Collection/Layout/CollectionLayoutCalculator.hpp"

#include <optional>

// Items of a given width and height; an absent side takes the whole available length.
class StaticCollectionLayoutCalculator : public CollectionLayoutCalculator {
public:
    StaticCollectionLayoutCalculator(std::optional<platform::CGFloat> width, std::optional<platform::CGFloat> height)
        : width(width)
        , height(height)
    {
    }

    std::optional<platform::CGFloat> width;
    std::optional<platform::CGFloat> height;

    platform::CGSize itemSize(const platform::UICollectionViewFlowLayout& layout) const override;
};
