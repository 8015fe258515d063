#pragma once

#include "Sources/Common/View/Collection/Layout/CollectionLayoutCalculator.hpp"

#include <functional>

// Items of whatever size the block computes for the layout.
class BlockCollectionLayoutCalculator : public CollectionLayoutCalculator {
public:
    using Block = std::function<platform::CGSize(const platform::UICollectionViewFlowLayout&)>;

    explicit BlockCollectionLayoutCalculator(Block calculatorBlock)
        : calculatorBlock(std::move(calculatorBlock))
    {
    }

    Block calculatorBlock;

    platform::CGSize itemSize(const platform::UICollectionViewFlowLayout& layout) const override
    {
        return calculatorBlock(layout);
    }
};
