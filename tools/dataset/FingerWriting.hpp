#pragma once

#include "tools/dataset/Dice.hpp"
#include "tools/dataset/StrokeDrawing.hpp"

#include <string_view>

// Turns a digit written with a pen into one as a finger or a mouse writes it on the drawing
// area: corners rounded off, ends overshooting or hooked where the finger lands and lifts,
// strokes split where the finger left the glass and put down a little apart, strokes in
// another order or direction, a hand's tremor, straight segments of a jerky mouse, and the
// forms many hands give some digits (a 7 with a bar through it, a 1 with a flag and a base).
// Works in the drawing's own units, on the strokes (never on pixels); each change has its
// own chance, so a copy may keep some of the pen's neatness.
namespace FingerWriting {

// Changes the strokes in place; `digit` is the drawing's label ("0" to "9"; anything else
// gets no digit-specific form).
void write(Strokes& strokes, std::string_view digit, Dice& dice);

} // namespace FingerWriting
