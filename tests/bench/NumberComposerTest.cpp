#include "bench/quality/NumberComposer.hpp"

#include "platform/graphics/CGRect.hpp"

#include <gtest/gtest.h>

using platform::CGPoint;
using platform::CGRect;

namespace {

// The digit d drawn as one stroke, an "L" whose box is (d + 1) wide and 10 high in its
// own units, placed anywhere: the box's proportions tell the digit back.
Strokes digitDrawing(int d, double x, double y)
{
    return { { { x, y }, { x, y + 10 }, { x + d + 1, y + 10 } } };
}

std::array<std::vector<Strokes>, 10> drawingsOf(std::vector<int> digits)
{
    std::array<std::vector<Strokes>, 10> drawings;
    for (int d : digits) {
        drawings[static_cast<std::size_t>(d)].push_back(digitDrawing(d, 100.0 * d, -40));
        drawings[static_cast<std::size_t>(d)].push_back(digitDrawing(d, -7, 3.5 * d));
    }
    return drawings;
}

} // namespace

TEST(NumberComposer, WritesTheChosenDigitsLeftToRightAtOneHeightWithGaps)
{
    const NumberComposer::Layout layout;
    const NumberComposer composer(drawingsOf({ 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 }), layout);
    std::mt19937 random(11);
    for (int sample = 0; sample < 200; ++sample) {
        const std::size_t length = 2 + sample % 2;
        const NumberComposer::Number number = composer.compose(length, random);
        ASSERT_EQ(number.strokes.size(), length);
        ASSERT_EQ(std::to_string(number.value).size(), length) << "the first digit is never 0";

        std::string written;
        double height = 0, bottom = 0;
        for (std::size_t i = 0; i < length; ++i) {
            const CGRect box = boundingBox({ number.strokes[i] });
            // Scaled uniformly: the proportions name the digit.
            written += std::to_string(std::lround(box.width() / box.height() * 10 - 1));
            // Neither mirrored nor upside down: the "L" still starts at its top left.
            EXPECT_DOUBLE_EQ(number.strokes[i][0].x, box.minX());
            EXPECT_DOUBLE_EQ(number.strokes[i][0].y, box.minY());
            if (i == 0) {
                height = box.height();
                bottom = box.maxY();
                EXPECT_GE(height, layout.minHeight * (1 - layout.heightWobble));
                EXPECT_LE(height, layout.maxHeight * (1 + layout.heightWobble));
                continue;
            }
            const CGRect before = boundingBox({ number.strokes[i - 1] });
            const double gap = box.minX() - before.maxX();
            // The number's own height is the first digit's within the wobble.
            const double lowest = height / (1 + layout.heightWobble), highest = height / (1 - layout.heightWobble);
            EXPECT_GE(gap, layout.minGap * lowest);
            EXPECT_LE(gap, layout.maxGap * highest);
            EXPECT_NEAR(box.height(), height, 2 * layout.heightWobble * highest);
            EXPECT_NEAR(box.maxY(), bottom, 2 * layout.baselineWobble * highest);
        }
        EXPECT_EQ(written, std::to_string(number.value));
    }
}

TEST(NumberComposer, OneSeedGivesOneSequenceOfNumbers)
{
    const NumberComposer composer(drawingsOf({ 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 }));
    std::mt19937 first(5), second(5);
    for (int sample = 0; sample < 20; ++sample) {
        const auto a = composer.compose(3, first), b = composer.compose(3, second);
        EXPECT_EQ(a.value, b.value);
        EXPECT_EQ(a.strokes, b.strokes);
    }
}

TEST(NumberComposer, ChoosesOnlyDigitsThatHaveDrawings)
{
    const NumberComposer composer(drawingsOf({ 0, 7 }));
    std::mt19937 random(3);
    for (int sample = 0; sample < 50; ++sample) {
        const std::string value = std::to_string(composer.compose(3, random).value);
        EXPECT_EQ(value.front(), '7');
        EXPECT_EQ(value.find_first_not_of("07"), std::string::npos) << value;
    }
    EXPECT_FALSE(NumberComposer(drawingsOf({ 0 })).canCompose());
    EXPECT_TRUE(NumberComposer(drawingsOf({ 0, 7 })).canCompose());
}
