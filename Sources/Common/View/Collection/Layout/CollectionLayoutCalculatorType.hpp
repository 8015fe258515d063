#pragma once

#include "Sources/Common/View/Collection/Layout/CollectionLayoutCalculator.hpp"

#include <memory>
#include <optional>
#include <variant>

// Names one of the three kinds of calculator.
struct CollectionLayoutCalculatorType {
    struct Aspected {
        platform::CGFloat ratio = 1;
        int columns = 1;
        platform::CGFloat additionalSize = 0;
    };
    struct Static {
        std::optional<platform::CGFloat> width;
        std::optional<platform::CGFloat> height;
    };
    // The whole available size.
    struct Fullscreen { };

    std::variant<Aspected, Static, Fullscreen> value;

    // The calculator the case names.
    std::shared_ptr<CollectionLayoutCalculator> calculator() const;
};
