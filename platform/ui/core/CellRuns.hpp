#pragma once

// Finding what of a bitmap changed or holds ink, a row of square cells at a time: the
// marked cells of the row as rectangles of device pixels, for the window's redrawn region.

#include "platform/ui/core/DamageRegion.hpp"

#include <algorithm>
#include <vector>

namespace platform {

// One row of square cells of a bitmap `width` pixels wide, `cellSide` pixels a side (the
// last cut at the width), from `top` to `bottom`: the marked cells, those side by side
// joined into one rectangle each, left to right.
inline std::vector<PixelRect> markedCellRuns(const std::vector<bool>& marked, int cellSide, int width, int top, int bottom)
{
    std::vector<PixelRect> runs;
    const int columns = static_cast<int>(marked.size());
    for (int column = 0; column < columns;) {
        if (!marked[static_cast<std::size_t>(column)]) {
            ++column;
            continue;
        }
        const int first = column;
        while (column < columns && marked[static_cast<std::size_t>(column)])
            ++column;
        const int left = first * cellSide;
        runs.push_back({ left, top, std::min(width, column * cellSide) - left, bottom - top });
    }
    return runs;
}

} // namespace platform
