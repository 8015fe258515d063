// The empty place of every picture with a missing part lies where its level accepts the
// answer. A real drawing of the answer is replayed through the game's sampling and
// smoothing into the picture's empty place, as shown fitted on screen, and the game's box
// check (the drawing's box inside the level's region) must accept it; where the level's box
// is bounded, the same drawing in the picture's opposite corner must be refused.

#include "tools/dataset/DrawingReader.hpp"
#include "tools/dataset/DrawingReplay.hpp"

#include "Sources/Common/Model/Riddle/Riddles.hpp"
#include "UtilsCore/Sources/Extensions/CoreGraphics/CGGeometry+Extensions.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <sstream>

using platform::CGFloat;
using platform::CGPoint;
using platform::CGRect;
using platform::CGSize;

namespace {

const std::filesystem::path drawings = std::filesystem::path(RIDDLES_SHARED_DATA) / "doodles";

// The content area the picture is fitted into (a desktop window's game screen between its
// bars); any size does, the box being fractions of the fitted frame.
const CGRect contentArea = CGRect::fromXYWH(0, 135, 480, 520);

// The picture's frame as an aspect-fit image view shows it: the largest rectangle of the
// picture's proportions inside the area, centred.
CGRect fittedFrame(CGSize picture)
{
    const CGSize size = aspectFit(picture, contentArea.size);
    return CGRect::fromXYWH(contentArea.midX() - size.width / 2, contentArea.midY() - size.height / 2, size.width,
        size.height);
}

// The game's box check on a drawing: the union of its paths' boxes inside the region.
bool accepted(const DoodleBox& box, const CGRect& frame, const std::vector<platform::CGPath>& paths)
{
    return box.rect(frame).contains(DrawingReplay::combined(paths).boundingBox());
}

std::string describe(const CGRect& rect)
{
    std::ostringstream text;
    text << "(" << rect.minX() << ", " << rect.minY() << ", " << rect.width() << " x " << rect.height() << ")";
    return text.str();
}

bool isBounded(const DoodleBox::Range& range) { return std::isfinite(range.lowerBound) || std::isfinite(range.upperBound); }

} // namespace

TEST(EmptyPlace, ARealAnswerDrawnInTheEmptyPlaceIsInsideTheLevelsBox)
{
    if (!std::filesystem::is_directory(drawings))
        GTEST_SKIP() << "no drawings at " << drawings << " (set RIDDLES_SHARED_DATA when configuring)";
    std::ifstream file(RIDDLES_REPOSITORY "/tools/pictures/empty_places.json");
    const auto places = nlohmann::json::parse(file);

    std::size_t checked = 0, refused = 0;
    for (const Riddle& riddle : Riddles::catalogue()) {
        const auto* picture = riddle.content.as<Riddle::Content::IncompleteImage>();
        if (!picture)
            continue;
        const DoodleAnswer& answer = *riddle.answer.doodleAnswer();
        const std::string label(rawValue(answer.doodle));
        SCOPED_TRACE(picture->image.name + " answered by " + label);
        ASSERT_TRUE(places.contains(picture->image.name)) << "no empty place recorded";
        const auto& entry = places[picture->image.name];
        const CGSize size { entry["size"][0], entry["size"][1] };
        const CGRect frame = fittedFrame(size);
        const CGFloat scale = frame.width() / size.width;
        const CGRect place = CGRect::fromXYWH(frame.minX() + entry["place"][0].get<CGFloat>() * scale,
            frame.minY() + entry["place"][1].get<CGFloat>() * scale, entry["place"][2].get<CGFloat>() * scale,
            entry["place"][3].get<CGFloat>() * scale);

        std::ostringstream messages;
        const auto found = DrawingReader::read(drawings / (label + ".ndjson"), messages);
        ASSERT_FALSE(found.empty());
        const Strokes& strokes = found.front().strokes;

        // A player draws inside the dashed outline, a little in from its edge.
        const auto inPlace = DrawingReplay::paths(strokes, place.insetBy(4, 4));
        EXPECT_TRUE(accepted(answer.box, frame, inPlace))
            << "drawn at " << describe(DrawingReplay::combined(inPlace).boundingBox()) << ", region "
            << describe(answer.box.rect(frame));
        ++checked;

        if (!isBounded(answer.box.x) && !isBounded(answer.box.y))
            continue;
        // The corner of the picture farthest from the empty place.
        const CGFloat left = place.midX() < frame.midX() ? frame.maxX() - place.width() : frame.minX();
        const CGFloat top = place.midY() < frame.midY() ? frame.maxY() - place.height() : frame.minY();
        const auto opposite = DrawingReplay::paths(strokes, CGRect::fromXYWH(left, top, place.width(), place.height()));
        EXPECT_FALSE(accepted(answer.box, frame, opposite))
            << "drawn at " << describe(DrawingReplay::combined(opposite).boundingBox()) << ", region "
            << describe(answer.box.rect(frame));
        ++refused;
    }
    EXPECT_EQ(checked, 17u);
    EXPECT_EQ(refused, 12u);
}
