#include "Sources/Common/Model/Classification/DoodleRenderer.hpp"
#include "Sources/Common/Model/Classification/UIImage+PixelBuffer.hpp"

#include "tests/Common/StrokeFixtures.hpp"

#include <gtest/gtest.h>

using platform::CGPath;
using platform::CGPoint;
using platform::CVPixelBuffer;

namespace {

std::shared_ptr<CVPixelBuffer> renderToBuffer(const DoodleRenderer& renderer, const CGPath& path)
{
    platform::UIImage image = renderer.render(path);
    EXPECT_EQ(image.size(), (platform::CGSize {28, 28}));
    std::shared_ptr<CVPixelBuffer> buffer = pixelBuffer(image);
    EXPECT_TRUE(buffer);
    return buffer;
}

int rowSum(const CVPixelBuffer& buffer, int row)
{
    int sum = 0;
    for (int column = 0; column < buffer.width(); ++column)
        sum += buffer.pixel(column, row);
    return sum;
}

int columnSum(const CVPixelBuffer& buffer, int column)
{
    int sum = 0;
    for (int row = 0; row < buffer.height(); ++row)
        sum += buffer.pixel(column, row);
    return sum;
}

} // namespace

TEST(DoodleRenderer, PresetsMatchWhatTheModelsWereTrainedOn)
{
    EXPECT_EQ(DoodleRenderer::doodle().size, (platform::CGSize {28, 28}));
    EXPECT_EQ(DoodleRenderer::doodle().insets, (platform::UIEdgeInsets {1, 1, 1, 1}));
    EXPECT_EQ(DoodleRenderer::doodle().thickness, 1);
    EXPECT_EQ(DoodleRenderer::digit().insets, (platform::UIEdgeInsets {5, 5, 5, 5}));
    EXPECT_EQ(DoodleRenderer::digit().thickness, 2);
}

TEST(DoodleRenderer, HorizontalDoodleLineFillsTheWidthOnePixelThickCentredVertically)
{
    auto buffer = renderToBuffer(DoodleRenderer::doodle(), polyline({{0, 50}, {100, 50}}));
    ASSERT_TRUE(buffer);
    // The line lies on y = 14, half in row 13 and half in row 14; nothing elsewhere.
    for (int row = 0; row < 28; ++row)
        if (row != 13 && row != 14) {
            EXPECT_EQ(rowSum(*buffer, row), 0) << "row " << row;
        }
    for (int column = 2; column < 26; ++column) {
        EXPECT_NEAR(buffer->pixel(column, 13), 128, 2) << "column " << column;
        EXPECT_NEAR(buffer->pixel(column, 14), 128, 2) << "column " << column;
    }
    // About 25.7 pixels of line plus the round caps reach into the outermost columns.
    EXPECT_GT(columnSum(*buffer, 0), 0);
    EXPECT_LT(columnSum(*buffer, 0), 255 / 2);
    EXPECT_EQ(columnSum(*buffer, 0), columnSum(*buffer, 27));
}

TEST(DoodleRenderer, VerticalDigitLineSpansTheContentHeightTwoPixelsWideCentredHorizontally)
{
    auto buffer = renderToBuffer(DoodleRenderer::digit(), polyline({{40, 0}, {40, 100}}));
    ASSERT_TRUE(buffer);
    // 100 points scaled by 18 / 102: rows 5.2 to 22.8, the caps one pixel further.
    for (int column = 0; column < 28; ++column)
        if (column != 13 && column != 14) {
            EXPECT_EQ(columnSum(*buffer, column), 0) << "column " << column;
        }
    for (int row = 6; row < 22; ++row) {
        EXPECT_EQ(buffer->pixel(13, row), 255) << "row " << row;
        EXPECT_EQ(buffer->pixel(14, row), 255) << "row " << row;
    }
    for (int row : {0, 1, 2, 3, 24, 25, 26, 27})
        EXPECT_EQ(rowSum(*buffer, row), 0) << "row " << row;
    EXPECT_GT(rowSum(*buffer, 4), 0);
    EXPECT_EQ(rowSum(*buffer, 4), rowSum(*buffer, 23));
}

TEST(DoodleRenderer, TheTopOfTheDrawingIsRowZeroAndTheFitIgnoresPosition)
{
    // A "7": a bar along the top, then a stroke down to the bottom left. Drawn far from the
    // origin it renders the same as at the origin.
    auto seven = [](CGPoint origin) {
        return polyline({{origin.x, origin.y}, {origin.x + 30, origin.y}, {origin.x + 10, origin.y + 50}});
    };
    auto atOrigin = renderToBuffer(DoodleRenderer::digit(), seven({0, 0}));
    auto moved = renderToBuffer(DoodleRenderer::digit(), seven({300, 700}));
    ASSERT_TRUE(atOrigin && moved);
    int brightestRow = 0;
    for (int row = 0; row < 28; ++row)
        if (rowSum(*atOrigin, row) > rowSum(*atOrigin, brightestRow))
            brightestRow = row;
    EXPECT_LE(brightestRow, 6); // the bar is at the top, by the 5-pixel margin
    for (int row = 0; row < 28; ++row)
        for (int column = 0; column < 28; ++column)
            EXPECT_NEAR(atOrigin->pixel(column, row), moved->pixel(column, row), 1) << column << ", " << row;
}

TEST(DoodleRenderer, PixelBufferOfAnEmptyImageIsNone)
{
    EXPECT_FALSE(pixelBuffer(platform::UIImage()));
    EXPECT_FALSE(makeGrayPixelBuffer(0, 28, DoodleRenderer::doodle().render(polyline({{0, 0}, {1, 1}})).cgImage()));
}
