#pragma once

#include "platform/graphics/CGFloat.hpp"
#include "tools/dataset/StrokeDrawing.hpp"

#include <array>
#include <cstdint>
#include <random>
#include <vector>

// Writes multi-digit numbers out of single-digit drawings the way a player writes them on
// the drawing area: the digits at about one height, bottoms at about one line, side by side
// left to right with a gap between their boxes. Digit drawings come in their own units (y
// down, any origin); the number comes out in screen points, ready for the touch sampling.
// Random choices come from the generator given, so a seed gives the same numbers.
class NumberComposer {
public:
    // The ranges of the random choices.
    struct Layout {
        platform::CGFloat minHeight = 60; // digit height of a number, points
        platform::CGFloat maxHeight = 140;
        platform::CGFloat minGap = 0.25; // gap between successive digit boxes, share of the height
        platform::CGFloat maxGap = 0.6;
        platform::CGFloat heightWobble = 0.1; // each digit's height within ± this share
        platform::CGFloat baselineWobble = 0.05; // each digit's bottom within ± this share of the height
    };

    struct Number {
        std::int64_t value = 0;
        Strokes strokes; // in screen points, digits left to right
    };

    // --- creation
    // `drawings[d]` holds the drawings of the digit d; a digit without drawings is never chosen.
    NumberComposer(std::array<std::vector<Strokes>, 10> drawings, Layout layout);
    NumberComposer(std::array<std::vector<Strokes>, 10> drawings);

    // --- composing
    // Whether some digit other than 0 has drawings, which a number needs to start with.
    bool canCompose() const;
    // A number of `length` digits chosen at random (the first one not 0), each digit written
    // by one of its drawings chosen at random. Requires canCompose().
    Number compose(std::size_t length, std::mt19937& random) const;
    // The given drawings, in order, laid out as one number by the layout's rules.
    Strokes layOut(const std::vector<const Strokes*>& digits, std::mt19937& random) const;

private:
    std::array<std::vector<Strokes>, 10> drawings_;
    Layout layout_;
};
