// The empty place of every picture with a missing part lies where its level accepts the
// answer. A stroke that fills the picture's empty place, as shown fitted on screen, is kept
// and smoothed by the game's sampling and shape code and judged by the game's own answer
// check, with a recogniser that names the level's answer: it must be correct. Where the
// level's box is bounded, the same stroke in the picture's opposite corner must be misplaced.

#include "tools/dataset/DrawingReplay.hpp"

#include "Sources/Common/Model/Riddle/Riddles.hpp"
#include "Sources/Scenes/Game/GameViewModel.hpp"
#include "UtilsCore/Sources/Extensions/CoreGraphics/CGGeometry+Extensions.hpp"
#include "tests/Scenes/StandInRecognition.hpp"
#include "tests/support/GameWorldScope.hpp"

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

// One stroke that fills the area: round its edge, then corner to corner both ways, drawn
// with touch events every point, as the game keeps and smooths them.
SketchState fillingStroke(const CGRect& area, CGFloat penWidth)
{
    const CGPoint topLeft { area.minX(), area.minY() }, topRight { area.maxX(), area.minY() };
    const CGPoint bottomLeft { area.minX(), area.maxY() }, bottomRight { area.maxX(), area.maxY() };
    SketchState sketch;
    sketch.shapes.push_back(Shape { DrawingReplay::sampled({ topLeft, topRight, bottomRight, bottomLeft, topLeft,
                                                               bottomRight, topRight, bottomLeft },
                                        1),
        platform::UIColor::black(), penWidth });
    return sketch;
}

std::string describe(const CGRect& rect)
{
    std::ostringstream text;
    text << "(" << rect.minX() << ", " << rect.minY() << ", " << rect.width() << " x " << rect.height() << ")";
    return text.str();
}

bool isBounded(const DoodleBox::Range& range) { return std::isfinite(range.lowerBound) || std::isfinite(range.upperBound); }

} // namespace

TEST(EmptyPlace, AnAnswerFillingTheEmptyPlaceIsAcceptedByTheLevel)
{
    GameWorldScope world;
    StandInRecognition recognition;
    std::ifstream file(RIDDLES_REPOSITORY "/tools/pictures/empty_places.json");
    const auto places = nlohmann::json::parse(file);

    std::size_t checked = 0, refused = 0;
    for (const Riddle& riddle : Riddles::catalogue()) {
        const auto* picture = riddle.content.as<Riddle::Content::IncompleteImage>();
        if (!picture)
            continue;
        const DoodleAnswer& answer = *riddle.answer.doodleAnswer();
        SCOPED_TRACE(picture->image.name + " answered by " + std::string(rawValue(answer.doodle)));
        ASSERT_TRUE(places.contains(picture->image.name)) << "no empty place recorded";
        const auto& entry = places[picture->image.name];
        const CGSize size { entry["size"][0], entry["size"][1] };
        const CGRect frame = fittedFrame(size);
        const CGFloat scale = frame.width() / size.width;
        const CGRect place = CGRect::fromXYWH(frame.minX() + entry["place"][0].get<CGFloat>() * scale,
            frame.minY() + entry["place"][1].get<CGFloat>() * scale, entry["place"][2].get<CGFloat>() * scale,
            entry["place"][3].get<CGFloat>() * scale);

        // The recogniser sees the answer, so only the place decides.
        recognition.candidates = { { std::string(rawValue(answer.doodle)), 1.0 } };
        const auto model = GameViewModel::create(riddle, recognition.recognition());

        // A player draws inside the dashed outline, a little in from its edge.
        const SketchState inPlace = fillingStroke(place.insetBy(4, 4), model->strokeWidth());
        EXPECT_EQ(model->checkAnswer(inPlace, frame), AnswerVerdict::correct())
            << "drawn over " << describe(place.insetBy(4, 4)) << ", region " << describe(answer.box.rect(frame));
        ++checked;

        if (!isBounded(answer.box.x) && !isBounded(answer.box.y))
            continue;
        // The corner of the picture farthest from the empty place.
        const CGFloat left = place.midX() < frame.midX() ? frame.maxX() - place.width() : frame.minX();
        const CGFloat top = place.midY() < frame.midY() ? frame.maxY() - place.height() : frame.minY();
        const CGRect opposite = CGRect::fromXYWH(left, top, place.width(), place.height()).insetBy(4, 4);
        EXPECT_EQ(model->checkAnswer(fillingStroke(opposite, model->strokeWidth()), frame), AnswerVerdict::misplaced())
            << "drawn over " << describe(opposite) << ", region " << describe(answer.box.rect(frame));
        ++refused;
    }
    EXPECT_EQ(checked, 17u);
    EXPECT_EQ(refused, 12u);
}
