/*
 * Turns files holding one JSON record a line into labelled stroke drawings. The reading loop takes
 * the files in sorted order, settles one label for a whole file or leaves it to its lines, and
 * passes each line that is not blank to the line parser, which checks the strokes one at a time. A
 * malformed line costs only itself and is counted, while a path or file that cannot be read throws
 * and loses the drawings gathered so far.
 */
#include "tools/dataset/DrawingReader.hpp"

#include "platform/foundation/JSONReader.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

using platform::CGPoint;

namespace {

// Far beyond any drawing's coordinates (the data sets stay within a few thousand); a larger
// one would overflow to infinity once the augmentation rotates and scales it.
constexpr double largestCoordinate = 1e6;

bool isBlank(std::string_view line)
{
    return line.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// One stroke [[x...], [y...], (times...)], or none when it is not one.
std::optional<std::vector<CGPoint>> parseStroke(const nlohmann::json& stroke)
{
    // Entries after the first two, such as times, are ignored. Two empty arrays pass and give a
    // stroke without points, which parseLine drops.
    if (!stroke.is_array() || stroke.size() < 2 || !stroke[0].is_array() || !stroke[1].is_array()
        || stroke[0].size() != stroke[1].size())
        return std::nullopt;
    std::vector<CGPoint> points;
    points.reserve(stroke[0].size());
    for (std::size_t i = 0; i < stroke[0].size(); ++i) {
        const nlohmann::json& x = stroke[0][i];
        const nlohmann::json& y = stroke[1][i];
        if (!x.is_number() || !y.is_number())
            return std::nullopt;
        CGPoint point {x.get<double>(), y.get<double>()};
        // The negated <= also rejects NaN, which fails every comparison; a plain > would let it
        // through. Exactly 1e6 is still accepted.
        if (!(std::abs(point.x) <= largestCoordinate) || !(std::abs(point.y) <= largestCoordinate))
            return std::nullopt;
        points.push_back(point);
    }
    return points;
}

std::vector<std::filesystem::path> drawingFiles(const std::filesystem::path& fileOrFolder)
{
    std::error_code error;
    if (std::filesystem::is_regular_file(fileOrFolder, error))
        return {fileOrFolder};
    if (!std::filesystem::is_directory(fileOrFolder, error))
        throw std::runtime_error(fileOrFolder.string() + ": no such file or folder");
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(fileOrFolder, error))
        if (entry.path().extension() == ".ndjson" && entry.is_regular_file(error))
            files.push_back(entry.path());
    if (error)
        throw std::runtime_error(fileOrFolder.string() + ": " + error.message());
    // Directory iteration has no specified order, so sorting keeps the order of the drawings the
    // same from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

std::optional<StrokeDrawing> DrawingReader::parseLine(std::string_view line, const std::optional<std::string>& label)
{
    std::optional<nlohmann::json> parsed = platform::JSONReader::parse(line);
    if (!parsed || !parsed->is_object())
        return std::nullopt;
    const nlohmann::json& record = *parsed;
    StrokeDrawing drawing;
    // A given label wins: "word" is then not looked at, and a line without it is still accepted.
    if (label) {
        drawing.label = *label;
    } else {
        auto word = record.find("word");
        if (word == record.end() || !word->is_string())
            return std::nullopt;
        drawing.label = word->get<std::string>();
    }
    auto strokes = record.find("drawing");
    if (strokes == record.end() || !strokes->is_array())
        return std::nullopt;
    bool hasPoints = false;
    for (const nlohmann::json& stroke : *strokes) {
        std::optional<std::vector<CGPoint>> points = parseStroke(stroke);
        // One malformed stroke rejects the whole drawing, so a partial one is never returned.
        if (!points)
            return std::nullopt;
        // Kept strokes have at least one point: [[[], []], [[1], [2]]] gives a single stroke
        // holding (1, 2).
        if (points->empty())
            continue;
        hasPoints = true;
        drawing.strokes.push_back(std::move(*points));
    }
    if (!hasPoints)
        return std::nullopt;
    return drawing;
}

std::vector<StrokeDrawing> DrawingReader::read(const std::filesystem::path& fileOrFolder, std::ostream& messages,
    const LabelFilter& isLabel)
{
    std::vector<StrokeDrawing> drawings;
    for (const std::filesystem::path& file : drawingFiles(fileOrFolder)) {
        std::ifstream input(file, std::ios::binary);
        if (!input)
            throw std::runtime_error(file.string() + ": cannot be read");
        std::string stem = file.stem().string();
        std::optional<std::string> label;
        // The filter is tested before the call because calling an empty std::function throws.
        if (!isLabel || isLabel(stem))
            label = stem;
        std::size_t skipped = 0;
        std::string line;
        while (std::getline(input, line)) {
            if (isBlank(line))
                continue;
            if (std::optional<StrokeDrawing> drawing = parseLine(line, label))
                drawings.push_back(std::move(*drawing));
            else
                ++skipped;
        }
        // The loop ends alike at the end of the file and on a read error; bad() tells them apart,
        // so a file cut short by an error is not taken as complete.
        if (input.bad())
            throw std::runtime_error(file.string() + ": cannot be read");
        if (skipped > 0)
            messages << file.string() << ": skipped " << skipped << (skipped == 1 ? " line" : " lines")
                     << " that did not hold a drawing\n";
    }
    return drawings;
}
