#pragma once

#include "platform/graphics/CGFloat.hpp"
#include "platform/graphics/CGRect.hpp"

// Where in a riddle's picture the answer must be drawn: a horizontal and a vertical range,
// each as fractions of the picture frame's width and height (0 is the left or top edge,
// 1 the right or bottom edge). A bound may be infinite, which stands for "anywhere on this
// side". A plain value.
struct DoodleBox {
    // A closed range of fractions, lower bound first.
    struct Range {
        platform::CGFloat lowerBound = 0;
        platform::CGFloat upperBound = 0;

        // From minus to plus infinity; made once.
        static const Range& unbounded();

        friend constexpr bool operator==(const Range&, const Range&) = default;
    };

    Range x;
    Range y;

    // Both ranges unbounded: the drawing may lie anywhere. Made once.
    static const DoodleBox& unbounded();

    // The box placed in the picture's frame, both in view coordinates. The frame is read
    // standardised (minX, width, ...). Every bound is first made finite: +inf becomes 1000,
    // -inf -1000, and NaN is reported through the soft assertion ("nan doodle box value",
    // once per NaN bound) and becomes 0. A negative or NaN width or height of the result
    // becomes 0. Never fails.
    platform::CGRect rect(const platform::CGRect& frame) const;

    friend constexpr bool operator==(const DoodleBox&, const DoodleBox&) = default;
};
