// One line of an .ndjson drawing file, read as the dataset tool and the quality commands
// read it, then augmented and replayed through the game's touch sampling, which must end.
#include "tools/fuzz/FuzzSupport.hpp"

#include "tools/dataset/DrawingReader.hpp"
#include "tools/dataset/DrawingReplay.hpp"
#include "tools/dataset/StrokeAugmentation.hpp"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::silenceReports();
    const auto drawing = DrawingReader::parseLine(fuzz::textOf(data, size), std::nullopt);
    if (!drawing)
        return 0;
    std::mt19937 random(static_cast<std::uint32_t>(size));
    const Strokes augmented = StrokeAugmentation::augmented(drawing->strokes, DrawingKind::doodle, random);
    for (const auto& stroke : DrawingReplay::onScreen(augmented, 320)) {
        for (const auto& point : stroke)
            fuzz::require(std::isfinite(point.x) && std::isfinite(point.y), "replayed points are finite");
        (void)DrawingReplay::sampled(stroke, 1);
    }
    return 0;
}
