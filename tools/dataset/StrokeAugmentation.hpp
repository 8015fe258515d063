#pragma once

#include "tools/dataset/DrawingKind.hpp"
#include "tools/dataset/StrokeDrawing.hpp"

#include <random>
#include <string_view>

// Varies a drawing as other hands would have drawn it, on the strokes themselves (never on
// pixels): a small rotation, shear and change of aspect, a smooth wobble a few waves longer
// than the drawing's details, jitter of the points, and for doodles of three strokes or more
// sometimes only the first strokes (a drawing checked before it is finished), a dropped
// stroke or a truncated last stroke; for digits, with the chance given, written as by a
// finger or a mouse (FingerWriting). Works in the drawing's own units. Stateless.
struct StrokeAugmentation {
    // A varied copy; the same random state gives the same copy. Empty strokes are left out.
    // `label` is the drawing's class (a digit's forms depend on it); `fingerChance` the
    // chance that a digit is rewritten as by a finger.
    static Strokes augmented(const Strokes& strokes, DrawingKind kind, std::mt19937& random, std::string_view label = {},
        double fingerChance = 0);
};
