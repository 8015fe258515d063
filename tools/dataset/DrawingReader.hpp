#pragma once

#include "tools/dataset/StrokeDrawing.hpp"

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// Reads stroke drawings from newline-delimited JSON, one drawing a line:
//   {"word": "cat", "drawing": [[[x0, x1, ...], [y0, y1, ...]], ...], ...}
// A file holds the drawings of the class named by its stem ("cat.ndjson"); a file whose
// stem is not a known class takes each line's "word" instead. Lines that are not such a
// drawing (bad JSON, JSON nested past platform::JSONReader's limit, missing or ragged
// coordinates, a coordinate that is not finite or beyond a million, no points at all) are
// skipped and counted, with one message per file on `messages`.
class DrawingReader {
public:
    // Tells whether a name is a class of the caller; none takes every stem as a class.
    using LabelFilter = std::function<bool(std::string_view)>;

    // The drawings of one .ndjson file, or of every *.ndjson file directly in a folder (by
    // file name, then in file order). Throws std::runtime_error naming the path when it is
    // neither, or a file cannot be opened.
    static std::vector<StrokeDrawing> read(const std::filesystem::path& fileOrFolder, std::ostream& messages,
        const LabelFilter& isLabel = {});

    // The strokes of one line, or none when it is not a drawing.
    static std::optional<StrokeDrawing> parseLine(std::string_view line, const std::optional<std::string>& label);
};
