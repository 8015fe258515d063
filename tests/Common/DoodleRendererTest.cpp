#include "Sources/Common/Model/Classification/DoodleRenderer.hpp"
#include "Sources/Common/Model/Classification/UIImage+PixelBuffer.hpp"
#include "Sources/Common/Model/Sketch/Shape.hpp"

#include "tests/Common/StrokeFixtures.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <random>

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

// Heavily inked drawings, seeded: a long random scribble and many short strokes over one spot.
std::vector<CGPoint> scribble(int count, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> step(2.5, 6), turn(-1.5, 1.5);
    std::vector<CGPoint> points {{150, 150}};
    double heading = 0;
    while (static_cast<int>(points.size()) < count) {
        heading += turn(random);
        double length = step(random);
        CGPoint next {points.back().x + length * std::cos(heading), points.back().y + length * std::sin(heading)};
        if (next.x < 0 || next.x > 300 || next.y < 0 || next.y > 300)
            heading += 3.14159;
        else
            points.push_back(next);
    }
    return points;
}

CGPath spotStrokes(int count, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> position(0, 20);
    CGPath joined;
    for (int i = 0; i < count; ++i) {
        CGPath stroke;
        stroke.move({position(random), position(random)});
        stroke.addQuadCurve({position(random), position(random)}, {position(random), position(random)});
        stroke.addLine({position(random), position(random)});
        joined.addPath(stroke);
    }
    return joined;
}

// FNV-1a of the rendered grey bytes, rows top to bottom.
std::uint64_t imageHash(const DoodleRenderer& renderer, const CGPath& path)
{
    std::shared_ptr<platform::CVPixelBuffer> buffer = pixelBuffer(renderer.render(path));
    std::uint64_t hash = 14695981039346656037ull;
    for (int y = 0; y < buffer->height(); ++y)
        for (int x = 0; x < buffer->width(); ++x)
            hash = (hash ^ buffer->pixel(x, y)) * 1099511628211ull;
    return hash;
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

TEST(DoodleRenderer, HeavyInkRendersTheImagesTheModelsWereTrainedOn)
{
    // Ink laid over itself thousands of times costs the renderer little, and must not change
    // a pixel: the models learnt from these renderings. The hashes are of the images that
    // the renderer gave before its cost was bounded.
    struct Row {
        const char* what;
        CGPath path;
        const DoodleRenderer& renderer;
        std::uint64_t hash;
    };
    const CGPath walk = Shape {scribble(2000, 16)}.path();
    const CGPath spot = spotStrokes(600, 22);
    const Row rows[] = {
        {"a 2,000-point scribble as a doodle", walk, DoodleRenderer::doodle(), 0xcd1ca10249367b80},
        {"a 2,000-point scribble as a digit", walk, DoodleRenderer::digit(), 0x7ec2439c652eb90a},
        {"600 strokes over one spot as a doodle", spot, DoodleRenderer::doodle(), 0x2e1a27a13a6db3b5},
        {"600 strokes over one spot as a digit", spot, DoodleRenderer::digit(), 0xca24d7f156eb0c21},
    };
    for (const Row& row : rows)
        EXPECT_EQ(imageHash(row.renderer, row.path), row.hash) << row.what;
}
