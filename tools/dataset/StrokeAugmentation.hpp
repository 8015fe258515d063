#pragma once

#include "tools/dataset/DrawingKind.hpp"
#include "tools/dataset/StrokeDrawing.hpp"

#include <random>

// Varies a drawing as other hands would have drawn it, on the strokes themselves (never on
// pixels): a small rotation, shear and change of aspect, a smooth wobble a few waves longer
// than the drawing's details, jitter of the points, and for doodles of three strokes or more
// sometimes only the first strokes (a drawing checked before it is finished), a dropped
// stroke or a truncated last stroke. Works in the drawing's own units. Stateless.
struct StrokeAugmentation {
    // A varied copy; the same random state gives the same copy. Empty strokes are left out.
    static Strokes augmented(const Strokes& strokes, DrawingKind kind, std::mt19937& random);
};
